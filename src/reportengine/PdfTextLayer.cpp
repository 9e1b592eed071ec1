#include "reportengine/PdfTextLayer.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QRect>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <exception>

#include <fontconfig/fontconfig.h>
// Only the std::shared_ptr interfaces of qpdf are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

quint32 Be(const QByteArray &d, qint64 at, int bytes)
{
    if (at < 0 || at + bytes > d.size())
        return 0;
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(d[at + i]);
    return v;
}

// One face of a TrueType file: enough to read a glyph's outline and the
// characters of the outer planes.
class TrueType
{
public:
    TrueType(const QByteArray &data, int face) : d(data)
    {
        qint64 dir = 0;
        if (d.startsWith("ttcf"))
            dir = face < int(Be(d, 8, 4)) ? Be(d, 12 + 4 * face, 4) : -1;
        if (dir < 0)
            return;
        const int tables = int(Be(d, dir + 4, 2));
        for (int i = 0; i < tables; ++i) {
            const qint64 entry = dir + 12 + 16 * i;
            offsets.insert(d.mid(entry, 4), {Be(d, entry + 8, 4), Be(d, entry + 12, 4)});
        }
        longLoca = Be(d, Table("head") + 50, 2) == 1;
        glyphs = int(Be(d, Table("maxp") + 4, 2));
    }

    int Glyphs() const { return glyphs; }
    int UnitsPerEm() const { return int(Be(d, Table("head") + 18, 2)); }

    // The glyph's bounding box, empty when it draws nothing.
    QRect Box(int glyph) const
    {
        const QByteArray outline = Data(glyph);
        if (outline.size() < 10)
            return {};
        const auto at = [&](int i) { return int(qint16(Be(outline, i, 2))); };
        return QRect(QPoint(at(2), at(4)), QPoint(at(6), at(8)));
    }

    // The points on the outline's curves; a composite's parts moved into place.
    QList<QPoint> OnCurve(int glyph, int depth = 0) const
    {
        QList<QPoint> points;
        const QByteArray o = Data(glyph);
        if (o.size() < 10 || depth > 8)
            return points;
        const int contours = int(qint16(Be(o, 0, 2)));
        if (contours < 0) {
            qint64 at = 10;
            for (int parts = 0; parts < 256 && at + 4 <= o.size(); ++parts) {
                const quint32 flags = Be(o, at, 2);
                const int part = int(Be(o, at + 2, 2));
                const bool words = flags & 0x1;
                int dx = words ? qint16(Be(o, at + 4, 2)) : qint8(Be(o, at + 4, 1));
                int dy = words ? qint16(Be(o, at + 6, 2)) : qint8(Be(o, at + 5, 1));
                if (!(flags & 0x2))
                    dx = dy = 0;   // matched points, not offsets: rare, left in place
                at += 4 + (words ? 4 : 2);
                at += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
                for (const QPoint &p : OnCurve(part, depth + 1))
                    points << p + QPoint(dx, dy);
                if (!(flags & 0x20))
                    break;
            }
            return points;
        }
        const qint64 ends = 10;
        const int count = contours > 0 ? int(Be(o, ends + 2 * (contours - 1), 2)) + 1 : 0;
        qint64 at = ends + 2 * contours;
        at += 2 + Be(o, at, 2);   // the hinting instructions
        QList<quint8> flags;
        while (flags.size() < count && at < o.size()) {
            const quint8 f = quint8(o[at++]);
            flags << f;
            for (int r = (f & 0x8) ? int(Be(o, at++, 1)) : 0; r > 0 && flags.size() < count; --r)
                flags << f;
        }
        // All x, then all y: each a byte with its sign in the flag, a repeat, or a signed word.
        const auto coordinates = [&](quint8 isByte, quint8 sameOrPositive) {
            QList<int> values;
            int v = 0;
            for (const quint8 f : flags) {
                if (f & isByte)
                    v += (f & sameOrPositive) ? int(Be(o, at, 1)) : -int(Be(o, at, 1)), at += 1;
                else if (!(f & sameOrPositive))
                    v += qint16(Be(o, at, 2)), at += 2;
                values << v;
            }
            return values;
        };
        const QList<int> xs = coordinates(0x2, 0x10);
        const QList<int> ys = coordinates(0x4, 0x20);
        for (int i = 0; i < flags.size(); ++i)
            if (flags[i] & 0x1)
                points << QPoint(xs[i], ys[i]);
        return points;
    }

    // Characters beyond the common plane and their glyphs, from a
    // segmented-coverage character map.
    QList<QPair<char32_t, int>> OuterPlanes() const
    {
        QList<QPair<char32_t, int>> found;
        const qint64 cmap = Table("cmap");
        if (cmap < 0)
            return found;
        const int count = int(Be(d, cmap + 2, 2));
        for (int i = 0; i < count && found.isEmpty(); ++i) {
            const qint64 sub = cmap + Be(d, cmap + 8 + 8 * i, 4);
            if (Be(d, sub, 2) != 12)
                continue;
            const quint32 groups = Be(d, sub + 12, 4);
            for (quint32 g = 0; g < groups && g < 1000000; ++g) {
                const qint64 at = sub + 16 + 12 * qint64(g);
                const quint32 first = Be(d, at, 4), last = Be(d, at + 4, 4), glyph = Be(d, at + 8, 4);
                for (quint32 c = qMax<quint32>(first, 0x10000); c <= last && c <= 0x10FFFF; ++c)
                    found.append({char32_t(c), int(glyph + (c - first))});
            }
        }
        return found;
    }

private:
    QByteArray Data(int glyph) const
    {
        if (glyph < 0 || glyph >= glyphs || Table("glyf") < 0 || Table("loca") < 0)
            return {};
        const qint64 loca = Table("loca");
        const qint64 from = longLoca ? Be(d, loca + 4 * glyph, 4) : 2 * Be(d, loca + 2 * glyph, 2);
        const qint64 to = longLoca ? Be(d, loca + 4 * glyph + 4, 4) : 2 * Be(d, loca + 2 * glyph + 2, 2);
        if (to <= from || to - from > 65536)
            return {};
        return d.mid(Table("glyf") + from, to - from);
    }

    qint64 Table(const char *tag) const
    {
        const auto it = offsets.constFind(QByteArray(tag));
        return it == offsets.constEnd() ? -1 : qint64(it->first);
    }

    const QByteArray &d;
    QHash<QByteArray, QPair<quint32, quint32>> offsets;
    bool longLoca = false;
    int glyphs = 0;
};

// The installed file and face index of a PostScript name.
QPair<QString, int> InstalledFace(const QByteArray &postscriptName)
{
    QPair<QString, int> face{QString(), 0};
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8 *>(postscriptName.constData()));
    FcObjectSet *wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    if (FcFontSet *set = FcFontList(nullptr, pattern, wanted)) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(set->fonts[0], FC_INDEX, 0, &index);
            face = {QString::fromUtf8(reinterpret_cast<const char *>(file)), index};
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return face;
}

// The glyphs a ToUnicode map gives a character.
QSet<int> MappedGlyphs(const QByteArray &cmap)
{
    QSet<int> mapped;
    static const QRegularExpression block(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<[0-9A-Fa-f]*>"));
    const QString text = QString::fromLatin1(cmap);
    for (const QRegularExpressionMatch &b : block.globalMatch(text)) {
        const QString body = b.captured(2);
        if (b.captured(1) == QLatin1String("bfrange")) {
            for (const QRegularExpressionMatch &r : pair.globalMatch(body))
                for (int g = r.captured(1).toInt(nullptr, 16), last = r.captured(2).toInt(nullptr, 16); g <= last && g < 0x10000; ++g)
                    mapped.insert(g);
        } else {
            for (const QRegularExpressionMatch &c : single.globalMatch(body))
                mapped.insert(c.captured(1).toInt(nullptr, 16));
        }
    }
    return mapped;
}

QByteArray Utf16Hex(char32_t c)
{
    const char16_t units[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
    QByteArray hex;
    for (char16_t u : units)
        hex += QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    return hex;
}

// Qt redraws each glyph of a subset at its own em size, so a glyph is known
// by its shape: its box and the points on its curves, scaled.
bool Near(const QPoint &a, const QPoint &b, int tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// How closely two sets of on-curve points agree: the share of each found near
// the other, the lesser of the two; equal counts come first among equals.
std::pair<double, bool> ShapeScore(const QList<QPoint> &cut, QList<QPoint> installed, double scale, int tolerance)
{
    if (cut.isEmpty() || installed.isEmpty())
        return {0, false};
    for (QPoint &p : installed)
        p = QPoint(qRound(p.x() * scale), qRound(p.y() * scale));
    const auto covered = [tolerance](const QList<QPoint> &these, const QList<QPoint> &by) {
        int found = 0;
        for (const QPoint &p : these)
            found += std::any_of(by.cbegin(), by.cend(), [&](const QPoint &q) { return Near(p, q, tolerance); }) ? 1 : 0;
        return double(found) / these.size();
    };
    return {qMin(covered(cut, installed), covered(installed, cut)), cut.size() == installed.size()};
}

// Entries for the subset's glyphs that have no character yet, found in the
// installed face the subset was cut from.
QByteArray MissingEntries(const QByteArray &cmap, const QByteArray &subset, const QByteArray &postscriptName)
{
    const TrueType cut(subset, 0);
    const QSet<int> mapped = MappedGlyphs(cmap);
    QList<int> missing;
    for (int g = 1; g < cut.Glyphs(); ++g)
        if (!mapped.contains(g) && !cut.Box(g).isNull())
            missing << g;
    if (missing.isEmpty())
        return {};
    const QPair<QString, int> face = InstalledFace(postscriptName);
    QFile file(face.first);
    if (face.first.isEmpty() || file.size() > 256 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const TrueType installed(data, face.second);
    if (installed.UnitsPerEm() <= 0 || cut.UnitsPerEm() <= 0)
        return {};
    const double scale = double(cut.UnitsPerEm()) / installed.UnitsPerEm();
    const int tolerance = qMax(2, qCeil(scale * 1.5));
    // Each missing glyph takes the character whose outline agrees best, and
    // none when no outline agrees nine points in ten: variants of a character
    // that differ by a stroke are told apart by the better fit.
    constexpr double Enough = 0.9;
    struct Best {
        std::pair<double, bool> score{0, false};
        char32_t character = 0;
    };
    QList<Best> best(missing.size());
    QList<QRect> cutBoxes;
    QList<QList<QPoint>> cutPoints;
    for (int g : std::as_const(missing)) {
        cutBoxes << cut.Box(g);
        cutPoints << cut.OnCurve(g);
    }
    for (const auto &[character, glyph] : installed.OuterPlanes()) {
        const QRect box = installed.Box(glyph);
        if (box.isNull())
            continue;
        const QRect scaled(QPoint(qRound(box.left() * scale), qRound(box.top() * scale)),
                           QPoint(qRound(box.right() * scale), qRound(box.bottom() * scale)));
        QList<QPoint> points;   // read once the box fits some glyph
        for (int i = 0; i < missing.size(); ++i) {
            const QRect &own = cutBoxes[i];
            if (!Near(own.topLeft(), scaled.topLeft(), tolerance) || !Near(own.bottomRight(), scaled.bottomRight(), tolerance))
                continue;
            if (points.isEmpty())
                points = installed.OnCurve(glyph);
            const std::pair<double, bool> score = ShapeScore(cutPoints[i], points, scale, tolerance);
            if (score.first >= Enough && score > best[i].score)
                best[i] = Best{score, character};
        }
    }
    QList<QByteArray> entries;
    for (int i = 0; i < missing.size(); ++i)
        if (best[i].character != 0)
            entries << "<" + QByteArray::number(missing[i], 16).rightJustified(4, '0').toUpper() + "> <" + Utf16Hex(best[i].character)
                           + ">\n";
    QByteArray added;
    for (qsizetype i = 0; i < entries.size(); i += 100) {
        const QList<QByteArray> part = entries.mid(i, 100);
        added += QByteArray::number(part.size()) + " beginbfchar\n" + part.join() + "endbfchar\n";
    }
    return added;
}

bool MendFont(QPDFObjectHandle font)
{
    QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!toUnicode.isStream() || !descendants.isArray() || descendants.getArrayNItems() < 1)
        return false;
    QPDFObjectHandle descriptor = descendants.getArrayItem(0).getKey("/FontDescriptor");
    if (!descriptor.isDictionary() || !descriptor.getKey("/FontFile2").isStream() || !descriptor.getKey("/FontName").isName())
        return false;
    QByteArray name = QByteArray::fromStdString(descriptor.getKey("/FontName").getName()).mid(1);
    name = name.mid(name.indexOf('+') + 1);   // the subset's tag goes
    const std::shared_ptr<Buffer> cmapData = toUnicode.getStreamData();
    const std::shared_ptr<Buffer> fontData = descriptor.getKey("/FontFile2").getStreamData();
    const QByteArray cmap(reinterpret_cast<const char *>(cmapData->getBuffer()), qsizetype(cmapData->getSize()));
    const QByteArray subset(reinterpret_cast<const char *>(fontData->getBuffer()), qsizetype(fontData->getSize()));
    const QByteArray added = MissingEntries(cmap, subset, name);
    const qsizetype end = cmap.lastIndexOf("endcmap");
    if (added.isEmpty() || end < 0)
        return false;
    const QByteArray mended = cmap.left(end) + added + cmap.mid(end);
    toUnicode.replaceStreamData(mended.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    return true;
}

} // namespace

void TPdfTextLayer::Mend(QByteArray &pdf)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("printout", pdf.constData(), size_t(pdf.size()));
        bool mended = false;
        for (QPDFObjectHandle object : document.getAllObjects())
            if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Font")
                && object.getKey("/Subtype").isNameAndEquals("/Type0"))
                mended = MendFont(object) || mended;
        if (!mended)
            return;
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setCompressStreams(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &) {
        // What libqpdf cannot read keeps its pages as drawn, only without the added characters.
    }
}
