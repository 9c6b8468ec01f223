#include "platform/wayland/Outputs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QSocketNotifier>

#include <wayland-client.h>
#include <xdg-output-unstable-v1-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace ui::wayland {

namespace {

    class Outputs;

    struct Output
    {
        Outputs *Owner = nullptr;
        std::uint32_t Global = 0; // the compositor's name for it
        wl_output *Proxy = nullptr;
        zxdg_output_v1 *Described = nullptr;
        QString Name; // as Qt names its screen
        QPoint Place; // in the compositor's logical layout, as Qt places its screen
        QSize Logical; // its size there, as Qt sizes its screen
        QSize Mode;
        bool Turned = false; // by 90 or 270 degrees
        int Scale = 1;
    };

    // A connection of the program's own to the compositor that Qt talks to, which reads every
    // output: its name, its place, its current mode and its scale. The first reading is done
    // before the connection is handed out; later ones come through the event loop.
    class Outputs final : public QObject
    {
    public:
        static Outputs *Get()
        {
            static QPointer<Outputs> outputs;
            if (!outputs && Native() && qApp)
                outputs = new Outputs;
            Outputs *made = outputs.data();
            return made != nullptr && made->display_ != nullptr ? made : nullptr;
        }

        // The output that Qt takes as `screen`: by its name where the compositor gives names,
        // else by its place.
        const Output *For(const QScreen &screen) const
        {
            for (const std::unique_ptr<Output> &output : outputs_) {
                if (output->Name.isEmpty() ? output->Place == screen.geometry().topLeft()
                                           : output->Name == screen.name())
                    return output.get();
            }
            return nullptr;
        }

        void Listen(QObject &owner, std::function<void()> changed)
        {
            listeners_.emplace_back(&owner, std::move(changed));
        }

        ~Outputs() override
        {
            for (const std::unique_ptr<Output> &output : outputs_)
                Release(*output);
            if (manager_)
                zxdg_output_manager_v1_destroy(manager_);
            if (registry_)
                wl_registry_destroy(registry_);
            if (display_)
                wl_display_disconnect(display_);
        }

    private:
        Outputs()
            : QObject(qApp)
            , display_(wl_display_connect(nullptr))
        {
            if (!display_)
                return;
            registry_ = wl_display_get_registry(display_);
            wl_registry_add_listener(registry_, &RegistryListener, this);
            // The outputs listed, then what each says of itself.
            wl_display_roundtrip(display_);
            wl_display_roundtrip(display_);
            reading_ =
                    new QSocketNotifier(wl_display_get_fd(display_), QSocketNotifier::Read, this);
            connect(reading_, &QSocketNotifier::activated, this, &Outputs::Read);
        }

        void Read()
        {
            if (wl_display_dispatch(display_) < 0) {
                // The compositor is gone; Qt ends the program on its own connection.
                reading_->setEnabled(false);
                return;
            }
            wl_display_flush(display_);
        }

        void Changed()
        {
            if (!reading_)
                return; // the first reading
            std::erase_if(listeners_, [](const auto &l) { return l.first.isNull(); });
            for (const auto &[owner, changed] : listeners_)
                QMetaObject::invokeMethod(owner, changed, Qt::QueuedConnection);
        }

        void Describe(Output &output)
        {
            if (!manager_ || output.Described)
                return;
            output.Described = zxdg_output_manager_v1_get_xdg_output(manager_, output.Proxy);
            zxdg_output_v1_add_listener(output.Described, &DescriptionListener, &output);
        }

        static void Release(Output &output)
        {
            if (output.Described)
                zxdg_output_v1_destroy(output.Described);
            if (wl_output_get_version(output.Proxy) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
                wl_output_release(output.Proxy);
            else
                wl_output_destroy(output.Proxy);
        }

        static void Global(void *data, wl_registry *registry, std::uint32_t name,
                const char *interface, std::uint32_t version)
        {
            auto *self = static_cast<Outputs *>(data);
            if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
                // Version 2 names the output as Qt names its screen.
                self->manager_ = static_cast<zxdg_output_manager_v1 *>(wl_registry_bind(
                        registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3U)));
                for (const std::unique_ptr<Output> &output : self->outputs_)
                    self->Describe(*output);
                return;
            }
            if (std::strcmp(interface, wl_output_interface.name) != 0)
                return;
            auto output = std::make_unique<Output>();
            output->Owner = self;
            output->Global = name;
            // Version 2 brings the scale and the end of each description.
            output->Proxy = static_cast<wl_output *>(
                    wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2U)));
            wl_output_add_listener(output->Proxy, &OutputListener, output.get());
            self->Describe(*output);
            self->outputs_.push_back(std::move(output));
        }

        static void GlobalRemove(void *data, wl_registry *, std::uint32_t name)
        {
            auto *self = static_cast<Outputs *>(data);
            const std::size_t before = self->outputs_.size();
            std::erase_if(self->outputs_, [name](const std::unique_ptr<Output> &output) {
                if (output->Global != name)
                    return false;
                Release(*output);
                return true;
            });
            if (self->outputs_.size() != before)
                self->Changed();
        }

        static void Geometry(void *data, wl_output *, std::int32_t x, std::int32_t y, std::int32_t,
                std::int32_t, std::int32_t, const char *, const char *, std::int32_t transform)
        {
            auto *output = static_cast<Output *>(data);
            if (!output->Described)
                output->Place = QPoint(x, y);
            output->Turned = transform == WL_OUTPUT_TRANSFORM_90
                    || transform == WL_OUTPUT_TRANSFORM_270
                    || transform == WL_OUTPUT_TRANSFORM_FLIPPED_90
                    || transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
        }

        static void Mode(void *data, wl_output *, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t)
        {
            if (flags & WL_OUTPUT_MODE_CURRENT)
                static_cast<Output *>(data)->Mode = QSize(width, height);
        }

        static void Scale(void *data, wl_output *, std::int32_t factor)
        {
            static_cast<Output *>(data)->Scale = std::max(factor, 1);
        }

        static void Done(void *data, wl_output *) { static_cast<Output *>(data)->Owner->Changed(); }

        static void LogicalPosition(void *data, zxdg_output_v1 *, std::int32_t x, std::int32_t y)
        {
            static_cast<Output *>(data)->Place = QPoint(x, y);
        }

        static void Name(void *data, zxdg_output_v1 *, const char *name)
        {
            static_cast<Output *>(data)->Name = QString::fromUtf8(name);
        }

        static void LogicalSize(
                void *data, zxdg_output_v1 *, std::int32_t width, std::int32_t height)
        {
            static_cast<Output *>(data)->Logical = QSize(width, height);
        }

        static void Ignore(void *, zxdg_output_v1 *) { }
        static void IgnoreText(void *, zxdg_output_v1 *, const char *) { }

        static constexpr wl_registry_listener RegistryListener {&Global, &GlobalRemove};
        static constexpr wl_output_listener OutputListener {
                &Geometry, &Mode, &Done, &Scale, nullptr, nullptr};
        static constexpr zxdg_output_v1_listener DescriptionListener {
                &LogicalPosition, &LogicalSize, &Ignore, &Name, &IgnoreText};

        wl_display *display_ = nullptr;
        wl_registry *registry_ = nullptr;
        zxdg_output_manager_v1 *manager_ = nullptr;
        QSocketNotifier *reading_ = nullptr;
        std::vector<std::unique_ptr<Output>> outputs_;
        std::vector<std::pair<QPointer<QObject>, std::function<void()>>> listeners_;
    };

} // namespace

bool Native()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::optional<OutputRoom> Room(const QScreen &screen)
{
    const Outputs *outputs = Outputs::Get();
    const Output *output = outputs ? outputs->For(screen) : nullptr;
    if (!output || output->Mode.isEmpty())
        return {};
    const QSize mode = output->Turned ? output->Mode.transposed() : output->Mode;
    // A logical size that is the mode's own at a scale above 1 is in device pixels (mutter's
    // physical layout): a window drawn at the output's scale has the mode over the scale. Any other
    // logical size is the room itself, also at a fractional scale, which the integer scale of
    // wl_output only rounds up.
    const bool devicePixels =
            output->Logical.isEmpty() || (output->Logical == mode && output->Scale > 1);
    return OutputRoom {devicePixels
                    ? QSize(mode.width() / output->Scale, mode.height() / output->Scale)
                    : output->Logical,
            output->Scale};
}

void OnOutputChange(QObject &owner, std::function<void()> changed)
{
    if (Outputs *outputs = Outputs::Get())
        outputs->Listen(owner, std::move(changed));
}

} // namespace ui::wayland
