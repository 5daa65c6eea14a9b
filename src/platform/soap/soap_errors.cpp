#include "platform/soap/soap_errors.h"

#include "platform/soap/xs_types.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tavro::soap {

namespace {

// The characters windows-1252 gives the bytes 0x80 to 0x9F; the five it leaves undefined read as
// their Latin-1 code, as decoders do.
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The readings of a secret a text may hold: as sent and its UTF-8 bytes read as Latin-1 or as
// windows-1252, each also with its line breaks as an XML reader leaves them (CR LF and CR as LF), and
// each of these trimmed, of any space and of XML white space only (as the reply's reader trims).
QStringList readings(const QString& secret)
{
    QStringList out;
    const QByteArray utf8 = secret.toUtf8();
    const QString latin1 = QString::fromLatin1(utf8);
    QString cp1252 = latin1;
    for (QChar& c : cp1252)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar(kCp1252[c.unicode() - 0x80]);
    for (const QString& read : {secret, latin1, cp1252}) {
        QString lf = read;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString& r : {read, lf})
            out << r << r.trimmed() << XmlTrimmed(r).toString();
    }
    out.removeDuplicates();
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One character as a server may have encoded it: its length in the text (0: none there) and its code.
struct Token {
    qsizetype length = 0;
    char32_t code = 0;
};

bool validCode(char32_t c)
{
    return c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// "%HH" at i: the byte, or -1.
int percentByte(QStringView t, qsizetype i)
{
    if (i + 2 >= t.size() || t[i] != u'%')
        return -1;
    const int hi = hexDigit(t[i + 1]), lo = hexDigit(t[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// A character's UTF-8 bytes percent-encoded, hex digits in either case.
Token percentAt(QStringView t, qsizetype at)
{
    const int lead = percentByte(t, at);
    if (lead < 0)
        return {};
    if (lead < 0x80)
        return {3, char32_t(lead)};
    const int n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0)
        return {};
    char32_t code = char32_t(lead) & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (int k = 1; k < n; ++k) {
        const int b = percentByte(t, at + 3 * k);
        if (b < 0x80 || b > 0xBF)
            return {};
        code = code << 6 | char32_t(b & 0x3F);
    }
    if ((n == 3 && code < 0x800) || (n == 4 && code < 0x10000) || !validCode(code))
        return {};
    return {3 * n, code};
}

// What follows an '&' in an XML escape: a named one ("amp;", "lt;", "gt;", "quot;", "apos;") or a
// numeric reference ("#115;", "#x73;", any case, leading zeros).
Token escapeBodyAt(QStringView t, qsizetype at)
{
    static const struct {
        QStringView name;
        char16_t code;
    } kNamed[] = {{u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}};
    if (at >= t.size())
        return {};
    if (t[at] != u'#') {
        const QStringView rest = t.sliced(at);
        for (const auto& e : kNamed)
            if (rest.startsWith(e.name))
                return {e.name.size(), e.code};
        return {};
    }
    qsizetype i = at + 1;
    int radix = 10;
    if (i < t.size() && (t[i] == u'x' || t[i] == u'X')) {
        radix = 16;
        ++i;
    }
    const qsizetype digits = i;
    char32_t code = 0;
    for (; i < t.size(); ++i) {
        const int d = hexDigit(t[i]);
        if (d < 0 || d >= radix)
            break;
        code = std::min<char32_t>(code * char32_t(radix) + char32_t(d), 0x110000);
    }
    if (i == digits || i >= t.size() || t[i] != u';' || !validCode(code))
        return {};
    return {i + 1 - at, code};
}

// The token at `at`: percent-encoded bytes, or an XML escape whose '&' may itself be escaped once
// more ("&amp;#115;", "&amp;lt;").
Token tokenAt(QStringView t, qsizetype at)
{
    if (t[at] == u'%')
        return percentAt(t, at);
    if (t[at] != u'&')
        return {};
    if (t.sliced(at).startsWith(u"&amp;")) {
        const Token twice = escapeBodyAt(t, at + 5);
        if (twice.length)
            return {5 + twice.length, twice.code};
    }
    const Token once = escapeBodyAt(t, at + 1);
    return once.length ? Token{1 + once.length, once.code} : Token{};
}

void appendCode(QString& out, char32_t code)
{
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else
        out += QChar(char16_t(code));
}

// A stretch of a text with every token as its character; from[i] is where its character i came from
// in the text, from[size] the stretch's end.
struct Decoded {
    QString text;
    std::vector<quint32> from;
};

enum class Next { Stretch, End, Late };

// The next stretch of the text from `at` that holds tokens, decoded: from `reach` characters before
// its first token to `reach` characters past its last, where no token follows within `reach`; `at`
// moves past it. Tokens are read once from the left, as one pass over the whole text would read them;
// a form of the secrets, at most `reach` long, that holds a token lies within the token's stretch.
// End when no token is left (or the text is past 4 Gi characters, more than any reply may hold),
// Late when the deadline passed first.
Next nextStretch(QStringView t, qsizetype& at, qsizetype reach, Decoded& d, const QDeadlineTimer& deadline)
{
    if (t.size() >= qsizetype(UINT32_MAX))
        return Next::End;
    qsizetype p = at;
    for (; p < t.size(); ++p) {
        if ((p & 0xFFFF) == 0xFFFF && deadline.hasExpired())
            return Next::Late;
        if ((t[p] == u'%' || t[p] == u'&') && tokenAt(t, p).length)
            break;
    }
    if (p == t.size())
        return Next::End;
    d.text.clear();
    d.from.clear();
    // The characters before the token hold none: the last token before ended at least reach before.
    qsizetype i = std::max<qsizetype>(0, p - reach);
    qsizetype quiet = p + reach;
    while (i < t.size()) {
        if ((i & 0xFFFF) == 0xFFFF && deadline.hasExpired())
            return Next::Late;
        const Token tok = t[i] == u'%' || t[i] == u'&' ? tokenAt(t, i) : Token{};
        if (tok.length) {
            d.from.push_back(quint32(i));
            if (QChar::requiresSurrogates(tok.code))
                d.from.push_back(quint32(i));
            appendCode(d.text, tok.code);
            i += tok.length;
            quiet = i + reach;
            continue;
        }
        if (i >= quiet)
            break;
        d.text += t[i];
        d.from.push_back(quint32(i++));
    }
    d.from.push_back(quint32(i));
    at = i;
    return Next::Stretch;
}

// A blank and '+' are one character to the search: a form-encoded blank is a '+'.
inline char16_t fold(char16_t c)
{
    return c == u' ' ? u'+' : c;
}

// Aho-Corasick over the secrets' forms: at each character of a text, the longest form that ends
// there, in one pass whatever the number of forms.
class Forms {
public:
    // A form of fewer than four characters is left out: hiding it would garble every word that holds it.
    explicit Forms(const QStringList& forms)
    {
        qsizetype size = 1;
        for (const QString& f : forms)
            size += f.size();
        m_nodes.reserve(size_t(size));
        m_nodes.emplace_back();
        for (const QString& f : forms)
            add(f);
        link();
    }

    bool Empty() const { return m_nodes.size() == 1; }
    qsizetype Longest() const { return m_longest; }  // the longest form's length

    // Calls hide(end, length) for each character of text (end: the index after it) where a form
    // ends, with the longest such form's length; false when the deadline passed first.
    template <class Hide> bool Search(QStringView text, const QDeadlineTimer& deadline, Hide&& hide) const
    {
        const qsizetype n = text.size();
        qint32 state = 0;
        for (qsizetype j = 0; j < n; ++j) {
            if ((j & 0xFFFF) == 0xFFFF && deadline.hasExpired())
                return false;
            const char16_t c = fold(text[j].unicode());
            if (state == 0) {
                state = rootChild(c);
                if (state < 0) {
                    state = 0;
                    continue;
                }
            } else {
                qint32 next;
                while ((next = child(state, c)) < 0 && state != 0)
                    state = m_nodes[size_t(state)].fail;
                state = next < 0 ? 0 : next;
            }
            if (const qint32 longest = m_nodes[size_t(state)].longest)
                hide(j + 1, longest);
        }
        return true;
    }

private:
    struct Edge {
        char16_t c;
        qint32 to;
    };
    struct Node {
        qint32 fail = 0;
        qint32 longest = 0;  // of the forms that end at this node
        qint32 first = 0;    // its children in m_edges
        qint32 count = 0;
        qint32 child = -1;  // while adding: the first child, and the next child of the same parent
        qint32 sibling = -1;
        char16_t c = 0;  // the character that leads here
    };

    // Lays each node's children out in order of their characters, links each node to the longest
    // proper suffix of its form that is also a node, and takes from it the longest form ending there.
    void link()
    {
        m_edges.reserve(m_nodes.size());
        for (Node& n : m_nodes) {
            n.first = qint32(m_edges.size());
            for (qint32 k = n.child; k >= 0; k = m_nodes[size_t(k)].sibling)
                m_edges.push_back({m_nodes[size_t(k)].c, k});
            n.count = qint32(m_edges.size()) - n.first;
            std::sort(m_edges.begin() + n.first, m_edges.end(), [](const Edge& a, const Edge& b) { return a.c < b.c; });
        }
        std::vector<qint32> queue;
        queue.reserve(m_nodes.size());
        queue.push_back(0);
        for (size_t q = 0; q < queue.size(); ++q) {
            const qint32 u = queue[q];
            const Node& un = m_nodes[size_t(u)];
            for (qint32 k = un.first; k < un.first + un.count; ++k) {
                const Edge e = m_edges[size_t(k)];
                qint32 target = 0;
                for (qint32 f = u == 0 ? -1 : un.fail; f >= 0; f = f == 0 ? -1 : m_nodes[size_t(f)].fail) {
                    const qint32 c = child(f, e.c);
                    if (c >= 0) {
                        target = c;
                        break;
                    }
                }
                Node& v = m_nodes[size_t(e.to)];
                v.fail = target;
                v.longest = std::max(v.longest, m_nodes[size_t(target)].longest);
                queue.push_back(e.to);
            }
        }
    }

    void add(QStringView form)
    {
        if (form.size() < 4)
            return;
        qint32 node = 0;
        for (const QChar ch : form) {
            const char16_t c = fold(ch.unicode());
            qint32 next = node == 0 ? rootChild(c) : -1;
            if (node != 0)
                for (qint32 k = m_nodes[size_t(node)].child; k >= 0; k = m_nodes[size_t(k)].sibling)
                    if (m_nodes[size_t(k)].c == c) {
                        next = k;
                        break;
                    }
            if (next < 0) {
                next = qint32(m_nodes.size());
                Node n;
                n.c = c;
                n.sibling = m_nodes[size_t(node)].child;
                m_nodes.push_back(n);
                m_nodes[size_t(node)].child = next;
                if (node == 0) {
                    std::unique_ptr<qint32[]>& page = m_root[c >> 8];
                    if (!page) {
                        page = std::make_unique<qint32[]>(256);
                        std::fill_n(page.get(), 256, -1);
                    }
                    page[c & 0xFF] = next;
                }
            }
            node = next;
        }
        m_nodes[size_t(node)].longest = std::max<qint32>(m_nodes[size_t(node)].longest, qint32(form.size()));
        m_longest = std::max(m_longest, form.size());
    }

    qint32 child(qint32 node, char16_t c) const
    {
        if (node == 0)
            return rootChild(c);
        const Node& n = m_nodes[size_t(node)];
        const Edge* begin = m_edges.data() + n.first;
        const Edge* end = begin + n.count;
        if (n.count <= 8) {
            for (const Edge* e = begin; e != end; ++e)
                if (e->c == c)
                    return e->to;
            return -1;
        }
        const Edge* e = std::lower_bound(begin, end, c, [](const Edge& a, char16_t x) { return a.c < x; });
        return e != end && e->c == c ? e->to : -1;
    }

    std::vector<Node> m_nodes;
    qsizetype m_longest = 0;
    // The root's children by character, in pages of 256 characters made as they are used.
    qint32 rootChild(char16_t c) const
    {
        const qint32* page = m_root[c >> 8].get();
        return page ? page[c & 0xFF] : -1;
    }
    std::unique_ptr<qint32[]> m_root[256];
    std::vector<Edge> m_edges;
};

// The forms of a reading: as it is, and with its own tokens decoded (each choice of them when it
// holds up to four, else all), since a server may have decoded some and not others.
void addForms(QStringList& forms, const QString& reading)
{
    struct At {
        qsizetype at;
        Token tok;
    };
    std::vector<At> tokens;
    for (qsizetype i = 0; i < reading.size();) {
        const Token t = tokenAt(reading, i);
        tokens.push_back({i, t});
        if (!t.length)
            tokens.pop_back();
        i += std::max<qsizetype>(t.length, 1);
    }
    forms << reading;
    if (tokens.empty())
        return;
    const bool each = tokens.size() <= 4;
    const quint32 all = each ? (quint32(1) << tokens.size()) - 1 : 0;
    for (quint32 choice = 1; choice <= (each ? all : 1); ++choice) {
        QString form;
        qsizetype from = 0;
        for (size_t k = 0; k < tokens.size(); ++k) {
            if (each && !(choice >> k & 1))
                continue;
            form += QStringView(reading).sliced(from, tokens[k].at - from);
            appendCode(form, tokens[k].tok.code);
            from = tokens[k].at + tokens[k].tok.length;
        }
        form += QStringView(reading).sliced(from);
        forms << form;
    }
}

// The runs of a text to hide, as [begin, end) pairs merged where they touch or overlap. Runs come
// with ends that never decrease.
class Runs {
public:
    void Add(qsizetype begin, qsizetype end)
    {
        while (!m_runs.empty() && begin <= m_runs.back().second) {
            begin = std::min(begin, m_runs.back().first);
            end = std::max(end, m_runs.back().second);
            m_runs.pop_back();
        }
        m_runs.emplace_back(begin, end);
    }
    const std::vector<std::pair<qsizetype, qsizetype>>& List() const { return m_runs; }

private:
    std::vector<std::pair<qsizetype, qsizetype>> m_runs;
};

std::optional<QString> hideAll(QString text, const QStringList& secrets, const QDeadlineTimer& deadline)
{
    // Only texts from outside come here, never our own; this pass removes a secret that a server
    // echoed, in whatever form it took on the way. The text is searched for every form of every
    // secret at once, as it is and, around the characters a server encoded, decoded. Every occurrence
    // is marked, overlapping ones included, and each run of marked characters becomes one "***": a
    // secret inside, before, after or across another leaves no piece in view, whatever the order of
    // the list.
    if (text.size() < 4 || secrets.isEmpty())
        return text;
    QStringList written;
    for (const QString& s : secrets)
        for (const QString& r : readings(s))
            addForms(written, r);
    Forms forms(written);
    if (forms.Empty())
        return text;
    const QStringView view(text);
    Runs plain;
    if (!forms.Search(view, deadline, [&](qsizetype end, qint32 length) { plain.Add(end - length, end); }))
        return std::nullopt;
    // Stretches may share characters without tokens: their runs are merged once all are known.
    std::vector<std::pair<qsizetype, qsizetype>> runs = plain.List();
    Decoded d;
    for (qsizetype at = 0;;) {
        const Next next = nextStretch(view, at, forms.Longest(), d, deadline);
        if (next == Next::Late)
            return std::nullopt;
        if (next == Next::End)
            break;
        Runs stretch;
        if (!forms.Search(d.text, deadline,
                          [&](qsizetype end, qint32 length) { stretch.Add(d.from[size_t(end - length)], d.from[size_t(end)]); }))
            return std::nullopt;
        runs.insert(runs.end(), stretch.List().begin(), stretch.List().end());
    }
    if (runs.empty())
        return text;
    // In order of their starts, merged.
    Runs all;
    std::sort(runs.begin(), runs.end());
    for (const auto& [begin, end] : runs)
        all.Add(begin, end);
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const auto& [begin, end] : all.List()) {
        out += view.sliced(at, begin - at);
        out += u"***";
        at = end;
    }
    out += view.sliced(at);
    return out;
}

}  // namespace

std::optional<QString> Redact(QString text, const QStringList& secrets, const QDeadlineTimer& deadline)
{
    // The search looks at the clock only now and then: a text done after the deadline is late too.
    std::optional<QString> hidden = hideAll(std::move(text), secrets, deadline);
    if (hidden && deadline.hasExpired())
        return std::nullopt;
    return hidden;
}

QString Redact(QString text, const QStringList& secrets)
{
    return *Redact(std::move(text), secrets, QDeadlineTimer(QDeadlineTimer::Forever));
}

QString Quote(const QString& text, qsizetype limit, const QStringList& secrets)
{
    QString quoted = Redact(text, secrets);
    if (quoted.size() <= limit)
        return quoted;
    // A character outside the BMP that the cut would split is left out whole.
    const qsizetype keep = limit > 0 && quoted[limit - 1].isHighSurrogate() && quoted[limit].isLowSurrogate() ? limit - 1 : limit;
    quoted.truncate(std::max<qsizetype>(keep, 0));
    return quoted;
}

QString CallFailure(const QString& operation, const QString& host, const QString& reason, const QStringList& secrets)
{
    return QStringLiteral("Falha ao chamar %1 em %2: %3").arg(operation, Redact(host, secrets), reason);
}

}  // namespace tavro::soap
