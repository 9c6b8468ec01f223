// brixotal_icons: renders the icon theme's PNGs and the Windows .ico from the program's own icon
// drawing (ui::DrawIcon), so that the launcher shows the same picture as the window, and checks
// that the committed files still match that drawing.
//
//   brixotal_icons write <png dir> <ico file>   after a change to the drawing
//   brixotal_icons check <png dir> <ico file>   the PNGs and the .ico are what the drawing gives
//   brixotal_icons like <png file>              another rendering (the SVG's) is like the drawing

#include "controls/Icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr auto &Sizes = ui::IconSizes;

QString PngPath(const QString &dir, int size)
{
    return QStringLiteral("%1/brixotal-%2.png").arg(dir).arg(size);
}

// Straight (not premultiplied) alpha, the PNG's own format, so that a saved and reloaded icon
// compares equal pixel for pixel.
QImage Drawn(int size)
{
    return ui::DrawIcon(size).convertToFormat(QImage::Format_ARGB32);
}

QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// How far two pixels lie apart: the largest difference of one of their channels.
int Gap(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
            std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Qt's rasteriser rounds a smoothed edge's coverage by one step differently from one processor to
// the next (seen at 24 pixels: three pixels one apart), so a channel may differ by that much; any
// change to the drawing itself moves whole pixels' worth.
bool SameDrawing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    constexpr int RoundingStep = 1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (Gap(a.pixel(x, y), b.pixel(x, y)) > RoundingStep)
                return false;
        }
    }
    return true;
}

// An .ico whose entries are PNG files, which Windows reads since Vista. It is built from the PNGs'
// bytes, so it follows them exactly and can be checked byte for byte.
QByteArray Ico(const QList<QByteArray> &pngs)
{
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto count = static_cast<quint16>(Sizes.size());
    out << quint16 {0} << quint16 {1} << count;
    auto offset = static_cast<quint32>(6 + 16 * Sizes.size());
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        // 256 does not fit the byte and is written as 0.
        const auto side = static_cast<quint8>(Sizes[i] % 256);
        const auto length = static_cast<quint32>(pngs[static_cast<qsizetype>(i)].size());
        out << side << side << quint8 {0} << quint8 {0} << quint16 {1} << quint16 {32} << length
            << offset;
        offset += length;
    }
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), static_cast<int>(png.size()));
    return ico;
}

int Write(const QString &dir, const QString &icoPath)
{
    QList<QByteArray> pngs;
    for (const int size : Sizes) {
        pngs.append(Png(Drawn(size)));
        if (!WriteFile(PngPath(dir, size), pngs.back())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(PngPath(dir, size)));
            return EXIT_FAILURE;
        }
    }
    if (!WriteFile(icoPath, Ico(pngs))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(icoPath));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

int Check(const QString &dir, const QString &icoPath)
{
    int result = EXIT_SUCCESS;
    QList<QByteArray> pngs;
    for (const int size : Sizes) {
        pngs.append(ReadFile(PngPath(dir, size)));
        const QImage committed = QImage::fromData(pngs.back(), "PNG");
        if (!SameDrawing(committed.convertToFormat(QImage::Format_ARGB32), Drawn(size))) {
            std::fprintf(stderr, "%s is not what the icon drawing gives at %d pixels\n",
                    qPrintable(PngPath(dir, size)), size);
            result = EXIT_FAILURE;
        }
    }
    if (ReadFile(icoPath) != Ico(pngs)) {
        std::fprintf(
                stderr, "%s does not hold the PNGs of %s\n", qPrintable(icoPath), qPrintable(dir));
        result = EXIT_FAILURE;
    }
    if (result != EXIT_SUCCESS)
        std::fprintf(stderr, "regenerate them with: brixotal_icons write %s %s\n", qPrintable(dir),
                qPrintable(icoPath));
    return result;
}

// Another renderer draws the same shapes with its own anti-aliasing, so only the share of pixels
// that are plainly different is counted. At 256 pixels the edges give well under 0.1 %; a missing
// arrowhead gives 2 %, a ball moved by two grid units 7 %. Below 64 pixels the drawing is not
// smoothed and the edges alone reach 3 %: compare large renderings.
int Like(const QString &path)
{
    const QImage other = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (other.isNull() || other.width() != other.height()) {
        std::fprintf(stderr, "%s: not a square image\n", qPrintable(path));
        return EXIT_FAILURE;
    }
    const QImage drawn =
            ui::DrawIcon(other.width()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    constexpr int PlainlyDifferent = 96;
    constexpr double MostDifferentShare = 0.005;
    long long different = 0;
    for (int y = 0; y < other.height(); ++y) {
        for (int x = 0; x < other.width(); ++x) {
            if (Gap(other.pixel(x, y), drawn.pixel(x, y)) > PlainlyDifferent)
                ++different;
        }
    }
    const double share = static_cast<double>(different) / (other.width() * other.height());
    std::printf("%s: %.2f %% of the pixels differ plainly from the drawing (at most %.2f %%)\n",
            qPrintable(path), share * 100, MostDifferentShare * 100);
    return share <= MostDifferentShare ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc == 4 && mode == QLatin1String("write"))
        return Write(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && mode == QLatin1String("check"))
        return Check(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && mode == QLatin1String("like"))
        return Like(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr,
            "usage: brixotal_icons write|check <png dir> <ico file>\n"
            "       brixotal_icons like <png file>\n");
    return 2;
}
