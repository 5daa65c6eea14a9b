#include "pdf_text.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <zlib.h>

namespace fwtest {

namespace {
QByteArray inflate(const QByteArray& data)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = ::inflate(&z, Z_NO_FLUSH);
        out.append(buffer, int(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

struct Object {
    QByteArray dict;
    QByteArray stream;
};

QHash<uint, QString> cmap(const QByteArray& text)
{
    QHash<uint, QString> map;
    auto u16 = [](const QByteArray& hex) {
        const QByteArray raw = QByteArray::fromHex(hex);
        QString s;
        for (int i = 0; i + 1 < raw.size(); i += 2)
            s += QChar(ushort((uchar(raw[i]) << 8) | uchar(raw[i + 1])));
        return s;
    };
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression triple(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression list(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString t = QString::fromLatin1(text);
    for (auto m = chars.globalMatch(t); m.hasNext();) {
        const QString block = m.next().captured(1);
        for (auto p = pair.globalMatch(block); p.hasNext();) {
            const auto pm = p.next();
            map.insert(pm.captured(1).toUInt(nullptr, 16), u16(pm.captured(2).toLatin1()));
        }
    }
    for (auto m = ranges.globalMatch(t); m.hasNext();) {
        const QString block = m.next().captured(1);
        for (auto p = list.globalMatch(block); p.hasNext();) {
            const auto pm = p.next();
            uint c = pm.captured(1).toUInt(nullptr, 16);
            for (auto i = item.globalMatch(pm.captured(3)); i.hasNext(); ++c)
                map.insert(c, u16(i.next().captured(1).toLatin1()));
        }
        QString plain = block;
        plain.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
        for (auto p = triple.globalMatch(plain); p.hasNext();) {
            const auto pm = p.next();
            const uint a = pm.captured(1).toUInt(nullptr, 16), b = pm.captured(2).toUInt(nullptr, 16);
            const QString first = u16(pm.captured(3).toLatin1());
            for (uint c = a; c <= b && !first.isEmpty(); ++c)
                map.insert(c, QString(QChar(ushort(first.at(0).unicode() + (c - a)))));
        }
    }
    return map;
}
}  // namespace

QString PdfText(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QHash<uint, Object> objects;
    QList<uint> order;
    static const QRegularExpression objRe(QStringLiteral("(\\d+) 0 obj"));
    const QString latin = QString::fromLatin1(pdf);
    for (auto m = objRe.globalMatch(latin); m.hasNext();) {
        const auto om = m.next();
        const int start = int(om.capturedEnd());
        const int end = pdf.indexOf("endobj", start);
        if (end < 0)
            break;
        QByteArray body = pdf.mid(start, end - start);
        Object o;
        const int s = body.indexOf("stream");
        if (s >= 0) {
            o.dict = body.left(s);
            int d = s + 6;
            if (body.mid(d, 2) == "\r\n")
                d += 2;
            else if (body.at(d) == '\n')
                d += 1;
            const int e = body.lastIndexOf("endstream");
            QByteArray raw = body.mid(d, e - d);
            o.stream = o.dict.contains("/FlateDecode") ? inflate(raw) : raw;
        } else {
            o.dict = body;
        }
        const uint n = om.captured(1).toUInt();
        objects.insert(n, o);
        order << n;
    }
    // Font resource name -> ToUnicode map.
    QHash<QString, QHash<uint, QString>> fonts;
    static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    for (const Object& o : objects) {
        for (auto m = fontRef.globalMatch(QString::fromLatin1(o.dict)); m.hasNext();) {
            const auto fm = m.next();
            const Object font = objects.value(fm.captured(2).toUInt());
            const auto tm = toUnicode.match(QString::fromLatin1(font.dict));
            if (tm.hasMatch())
                fonts.insert(fm.captured(1), cmap(objects.value(tm.captured(1).toUInt()).stream));
        }
    }
    static const QRegularExpression token(QStringLiteral("/(F\\d+) [0-9.]+ Tf|<([0-9A-Fa-f]+)> Tj|\\bET\\b"));
    QString text;
    for (uint n : order) {
        const Object& o = objects[n];
        if (!o.stream.contains("BT"))
            continue;
        QString font;
        QString line;
        for (auto m = token.globalMatch(QString::fromLatin1(o.stream)); m.hasNext();) {
            const auto tm = m.next();
            if (!tm.captured(1).isEmpty()) {
                font = tm.captured(1);
            } else if (!tm.captured(2).isEmpty()) {
                const QString hex = tm.captured(2);
                for (int i = 0; i + 4 <= hex.size(); i += 4)
                    line += fonts.value(font).value(hex.mid(i, 4).toUInt(nullptr, 16));
            } else if (!line.isEmpty()) {
                text += line.replace(QLatin1Char('\t'), QLatin1Char(' ')) + QLatin1Char('\n');
                line.clear();
            }
        }
        text += QLatin1Char('\f');
    }
    return text;
}

}  // namespace fwtest
