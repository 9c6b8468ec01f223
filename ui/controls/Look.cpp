#include "controls/Look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QResource>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace ui {

namespace {

    struct ColourDesign
    {
        std::string_view Name;
        std::optional<QPalette::ColorRole> Role; // the platform palette's role, where it has one
        QRgb Fixed; // otherwise this value, chosen to keep the colour's role; for a palette
                    // colour its value in a light scheme, where the desktop's is unreadable
        int WindowsIndex = -1; // the Windows system colour that Qt's palette has no role for
    };

    // clang-format off
    // System colour              where it comes from         the role it keeps
    // clGradientInactiveCaption  scheme, or fixed            pale end of an inactive title bar; the
    //                                                        window's background
    // clInactiveCaption          scheme, or fixed            an inactive title bar, darker than the above
    // clBackground               scheme, or fixed            the desktop
    // clWindowText               palette WindowText          text in windows
    // clWindow                   palette Base                background of the edit box
    // clBtnHighlight             palette Light               lit edge of 3-D elements
    // clBtnShadow                palette Dark                shaded edge of 3-D elements
    // "scheme": the Windows desktop's colour scheme, which Qt's palette does not carry; other
    // desktops have no such colours, so there the fixed value in the table below stands.
    // clang-format on
    constexpr std::array<ColourDesign, 20> Colours {{
            {"clBlack", {}, qRgb(0, 0, 0)},
            {"clWhite", {}, qRgb(255, 255, 255)},
            {"clRed", {}, qRgb(255, 0, 0)},
            {"clLime", {}, qRgb(0, 255, 0)},
            {"clBlue", {}, qRgb(0, 0, 255)},
            {"clYellow", {}, qRgb(255, 255, 0)},
            {"clAqua", {}, qRgb(0, 255, 255)},
            {"clFuchsia", {}, qRgb(255, 0, 255)},
            {"clMaroon", {}, qRgb(128, 0, 0)},
            {"clGreen", {}, qRgb(0, 128, 0)},
            {"clTeal", {}, qRgb(0, 128, 128)},
            {"clPurple", {}, qRgb(128, 0, 128)},
            {"clSilver", {}, qRgb(192, 192, 192)},
            {"clGradientInactiveCaption", {}, qRgb(215, 228, 242),
                    SchemeIndex::GradientInactiveCaption},
            {"clInactiveCaption", {}, qRgb(191, 205, 219), SchemeIndex::InactiveCaption},
            {"clBackground", {}, qRgb(58, 110, 165), SchemeIndex::Desktop},
            {"clWindowText", QPalette::WindowText, qRgb(0, 0, 0)},
            {"clWindow", QPalette::Base, qRgb(255, 255, 255)},
            {"clBtnHighlight", QPalette::Light, qRgb(255, 255, 255)},
            {"clBtnShadow", QPalette::Dark, qRgb(128, 128, 128)},
    }};

    constexpr auto Sans = "Brixotal Sans"; // stands in for the design's "MS Sans Serif"
    constexpr auto Serif = "Brixotal Serif"; // and for "Times New Roman"

    struct FontDesign
    {
        const char *Family;
        int PixelSize; // the design's negative height: the em size without internal leading
        bool Bold;
        bool Italic;
        std::string_view Colour;
        int LineHeight; // 0 for the fonts only buttons use: nothing measures a line of them
    };

    // Indexed by FontKey.
    constexpr std::array<FontDesign, 8> Fonts {{
            {Sans, 11, false, false, "clWindowText", 13}, // W
            {Sans, 19, true, true, "clWindowText", 24}, // A
            {Sans, 32, true, true, "clWindowText", 37}, // B
            {Sans, 32, true, true, "clRed", 37}, // C
            {Serif, 24, true, true, "clWindowText", 28}, // D
            {Serif, 24, true, true, "clRed", 28}, // E
            {Sans, 32, true, false, "clWindowText", 0}, // F
            {Sans, 13, true, true, "clWindowText", 0}, // G
    }};

    const FontDesign &Design(FontKey key)
    {
        return Fonts[static_cast<std::size_t>(key)];
    }

    const ColourDesign &ColourDesigned(std::string_view name)
    {
        for (const ColourDesign &c : Colours) {
            if (c.Name == name)
                return c;
        }
        throw std::invalid_argument("unknown colour " + std::string(name));
    }

    double Luminance(const QColor &c)
    {
        auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(double(c.redF())) + 0.7152 * linear(double(c.greenF()))
                + 0.0722 * linear(double(c.blueF()));
    }

    constexpr double ReadableContrast = 4.5; // WCAG's level for text of normal size

} // namespace

QColor ColourValue(std::string_view name)
{
    const ColourDesign &c = ColourDesigned(name);
    if (c.Role)
        return QApplication::palette().color(QPalette::Active, *c.Role);
    if (c.WindowsIndex >= 0) {
        if (const std::optional<QColor> scheme = SchemeColour(c.WindowsIndex))
            return *scheme;
    }
    return QColor::fromRgb(c.Fixed);
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColourOn(std::string_view name, const QColor &surface)
{
    const QColor desktop = ColourValue(name);
    const QColor light = QColor::fromRgb(ColourDesigned(name).Fixed);
    const double enough = std::min(ReadableContrast, ContrastRatio(light, surface));
    return ContrastRatio(desktop, surface) >= enough ? desktop : light;
}

QFont Font(FontKey key)
{
    const FontDesign &d = Design(key);
    QFont font(QString::fromLatin1(d.Family));
    font.setPixelSize(d.PixelSize);
    font.setBold(d.Bold);
    font.setItalic(d.Italic);
    // Hinting moves advances by a pixel here and there; without it every machine measures alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor FontColour(FontKey key)
{
    return ColourValue(Design(key).Colour);
}

QColor FontColourOn(FontKey key, const QColor &surface)
{
    return TextColourOn(Design(key).Colour, surface);
}

int LineHeight(FontKey key)
{
    return Design(key).LineHeight;
}

void LoadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    static const char *const Files[] = {
            ":/fonts/BrixotalSans-Regular.ttf",
            ":/fonts/BrixotalSans-Bold.ttf",
            ":/fonts/BrixotalSans-BoldItalic.ttf",
            ":/fonts/BrixotalSerif-BoldItalic.ttf",
    };
    for (const char *file : Files) {
        // Straight from the program's memory: the resource is stored uncompressed, so neither the
        // registration nor each font engine later reads a copy of it.
        const QResource resource(QString::fromLatin1(file));
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(
                        reinterpret_cast<const char *>(resource.data()), resource.size())
                : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            qWarning("Cannot load the bundled font %s; texts will be measured differently", file);
    }
}

} // namespace ui
