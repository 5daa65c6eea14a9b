#include "platform/report/escp_encoder.h"

#include "platform/report/controls.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavro::report {

namespace {

// Unicode -> PC850 for the upper half, sorted by code point.
constexpr std::array<std::pair<char16_t, unsigned char>, 128> kPc850 = {{
    {0x00A0, 0xFF}, {0x00A1, 0xAD}, {0x00A2, 0xBD}, {0x00A3, 0x9C}, {0x00A4, 0xCF}, {0x00A5, 0xBE}, {0x00A6, 0xDD},
    {0x00A7, 0xF5}, {0x00A8, 0xF9}, {0x00A9, 0xB8}, {0x00AA, 0xA6}, {0x00AB, 0xAE}, {0x00AC, 0xAA}, {0x00AD, 0xF0},
    {0x00AE, 0xA9}, {0x00AF, 0xEE}, {0x00B0, 0xF8}, {0x00B1, 0xF1}, {0x00B2, 0xFD}, {0x00B3, 0xFC}, {0x00B4, 0xEF},
    {0x00B5, 0xE6}, {0x00B6, 0xF4}, {0x00B7, 0xFA}, {0x00B8, 0xF7}, {0x00B9, 0xFB}, {0x00BA, 0xA7}, {0x00BB, 0xAF},
    {0x00BC, 0xAC}, {0x00BD, 0xAB}, {0x00BE, 0xF3}, {0x00BF, 0xA8}, {0x00C0, 0xB7}, {0x00C1, 0xB5}, {0x00C2, 0xB6},
    {0x00C3, 0xC7}, {0x00C4, 0x8E}, {0x00C5, 0x8F}, {0x00C6, 0x92}, {0x00C7, 0x80}, {0x00C8, 0xD4}, {0x00C9, 0x90},
    {0x00CA, 0xD2}, {0x00CB, 0xD3}, {0x00CC, 0xDE}, {0x00CD, 0xD6}, {0x00CE, 0xD7}, {0x00CF, 0xD8}, {0x00D0, 0xD1},
    {0x00D1, 0xA5}, {0x00D2, 0xE3}, {0x00D3, 0xE0}, {0x00D4, 0xE2}, {0x00D5, 0xE5}, {0x00D6, 0x99}, {0x00D7, 0x9E},
    {0x00D8, 0x9D}, {0x00D9, 0xEB}, {0x00DA, 0xE9}, {0x00DB, 0xEA}, {0x00DC, 0x9A}, {0x00DD, 0xED}, {0x00DE, 0xE8},
    {0x00DF, 0xE1}, {0x00E0, 0x85}, {0x00E1, 0xA0}, {0x00E2, 0x83}, {0x00E3, 0xC6}, {0x00E4, 0x84}, {0x00E5, 0x86},
    {0x00E6, 0x91}, {0x00E7, 0x87}, {0x00E8, 0x8A}, {0x00E9, 0x82}, {0x00EA, 0x88}, {0x00EB, 0x89}, {0x00EC, 0x8D},
    {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00EF, 0x8B}, {0x00F0, 0xD0}, {0x00F1, 0xA4}, {0x00F2, 0x95}, {0x00F3, 0xA2},
    {0x00F4, 0x93}, {0x00F5, 0xE4}, {0x00F6, 0x94}, {0x00F7, 0xF6}, {0x00F8, 0x9B}, {0x00F9, 0x97}, {0x00FA, 0xA3},
    {0x00FB, 0x96}, {0x00FC, 0x81}, {0x00FD, 0xEC}, {0x00FE, 0xE7}, {0x00FF, 0x98}, {0x0131, 0xD5}, {0x0192, 0x9F},
    {0x2017, 0xF2}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA}, {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9},
    {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2}, {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA},
    {0x2554, 0xC9}, {0x2557, 0xBB}, {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB},
    {0x2569, 0xCA}, {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE},
}};

constexpr char ESC = 0x1B;

// The printer's state as bits: the base pitch (ESC P / ESC M / ESC g) in the lowest two, then one
// bit for each switch, in the order the switches are written.
using PrinterState = unsigned char;
constexpr PrinterState kBaseBits = 0x03;
constexpr PrinterState kCondensed = 0x04;
constexpr PrinterState kDoubleWidth = 0x08;
constexpr PrinterState kBold = 0x10;
constexpr PrinterState kItalic = 0x20;
constexpr PrinterState kUnderline = 0x40;
constexpr char kBases[] = {'P', 'M', 'g'};

constexpr PrinterState wanted(unsigned char style, Pitch pitch)
{
    PrinterState s = 0;
    switch (pitch) {
    case Pitch::Cpi5: break;
    case Pitch::Cpi10: break;
    case Pitch::Cpi12: s = 1; break;
    case Pitch::Cpi15: s = 2; break;
    case Pitch::Cpi17: s = kCondensed; break;
    case Pitch::Cpi20: s = 1 | kCondensed; break;
    }
    if ((style & Fonte::Expandido) || pitch == Pitch::Cpi5)
        s |= kDoubleWidth;
    if (style & Fonte::Negrito)
        s |= kBold;
    if (style & Fonte::Italico)
        s |= kItalic;
    if (style & Fonte::Sublinhado)
        s |= kUnderline;
    return s;
}

// PC850 bytes of the first 256 code points.
const std::array<char, 256>& latinTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[std::size_t(c)] = c < 0x80 ? char(c) : '?';
        for (const auto& [code, byte] : kPc850)
            if (code < 256)
                t[code] = char(byte);
        return t;
    }();
    return table;
}

// Appends to a byte array through a raw pointer, growing it ahead of each run.
class Output {
public:
    explicit Output(QByteArray& bytes) : m_bytes(bytes), m_used(bytes.size()), m_data(bytes.data()), m_size(bytes.size()) {}
    ~Output() { m_bytes.resize(m_used); }
    // Room for n more bytes; returns where they go.
    char* room(qsizetype n)
    {
        if (m_used + n > m_size) {
            // Up to the room reserved first; past it, doubling.
            const qsizetype want = m_used + n + 4096;
            m_bytes.resize(want <= m_bytes.capacity() ? m_bytes.capacity() : std::max(m_size * 2, want));
            m_data = m_bytes.data();
            m_size = m_bytes.size();
        }
        return m_data + m_used;
    }
    void done(char* end) { m_used = end - m_data; }
    qsizetype size() const { return m_used; }
    // Two bytes: a line's or a page's end.
    void pair(char a, char b)
    {
        char* at = room(2);
        at[0] = a;
        at[1] = b;
        done(at + 2);
    }
    // Drops what was written from `size` on.
    void backTo(qsizetype size) { m_used = size; }
    // Appends a stretch already written.
    void repeat(qsizetype from, qsizetype to)
    {
        char* at = room(to - from);
        std::memcpy(at, m_data + from, std::size_t(to - from));
        done(at + (to - from));
    }

private:
    QByteArray& m_bytes;
    qsizetype m_used;
    char* m_data;      // m_bytes' own, detached
    qsizetype m_size;  // m_bytes' size
};

inline char* switchTo(char* out, PrinterState& current, PrinterState next)
{
    const PrinterState changed = current ^ next;
    if (!changed)
        return out;
    if (changed & kBaseBits) {
        *out++ = ESC;
        *out++ = kBases[next & kBaseBits];
    }
    if (changed & kCondensed)
        *out++ = (next & kCondensed) ? char(0x0F) : char(0x12);
    if (changed & kDoubleWidth) {
        *out++ = ESC;
        *out++ = 'W';
        *out++ = (next & kDoubleWidth) ? char(1) : char(0);
    }
    if (changed & kBold) {
        *out++ = ESC;
        *out++ = (next & kBold) ? 'E' : 'F';
    }
    if (changed & kItalic) {
        *out++ = ESC;
        *out++ = (next & kItalic) ? '4' : '5';
    }
    if (changed & kUnderline) {
        *out++ = ESC;
        *out++ = '-';
        *out++ = (next & kUnderline) ? char(1) : char(0);
    }
    current = next;
    return out;
}

// ESC $ to a place on paper: 1/60 inch, the nearest to a place in 1/120.
char* moveTo(char* at, int x)
{
    const int position = (x + 1) / 2;
    *at++ = ESC;
    *at++ = '$';
    *at++ = char(position & 0xFF);
    *at++ = char((position >> 8) & 0xFF);
    return at;
}

// Each line's runs of characters that follow each other on paper in one style and pitch, as
// PaperPage::runs, each from its place.
void encodePage(Output& out, const PaperPage& paper, PrinterState& state)
{
    const std::array<char, 256>& latin = latinTable();
    const int last = paper.lastUsedLine();
    for (int line = 1; line <= last; ++line) {
        const std::vector<PaperPage::Glyph>& glyphs = paper.glyphs(line);
        for (std::size_t i = 0; i < glyphs.size();) {
            const PaperPage::Glyph& first = glyphs[i];
            // Position, attribute switches (at most 15 bytes), then at most the rest of the line.
            char* at = out.room(4 + 15 + qsizetype(glyphs.size() - i) + 2);
            at = moveTo(at, first.x);
            at = switchTo(at, state, wanted(first.style, first.pitch));
            int next = first.x;
            for (; i < glyphs.size(); ++i) {
                const PaperPage::Glyph& g = glyphs[i];
                if (g.x != next || g.style != first.style || g.pitch != first.pitch)
                    break;
                *at++ = g.ch < 256 ? latin[g.ch] : toPc850(g.ch);
                next += g.width;
            }
            out.done(at);
        }
        if (line < last)
            out.pair('\r', '\n');
    }
    out.pair('\r', '\f');
}

#if defined(__SSE2__)
// Eight characters to PC850 bytes. False at a control character.
inline bool latinEight(char* at, const char16_t* text, const char* table)
{
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    if (_mm_movemask_epi8(controlLanes(chars)))
        return false;
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, _mm_set1_epi16(short(0xFF00))), _mm_setzero_si128())) != 0xFFFF) {
        for (int k = 0; k < 8; ++k) {
            const char16_t ch = text[k];
            at[k] = ch < 256 ? table[ch] : toPc850(ch);
        }
        return true;
    }
    const __m128i bytes = _mm_packus_epi16(chars, _mm_setzero_si128());
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), bytes);
    for (unsigned upper = unsigned(_mm_movemask_epi8(bytes)) & 0xFFu; upper; upper &= upper - 1) {
        const int k = std::countr_zero(upper);
        at[k] = table[text[k]];
    }
    return true;
}
#endif

// Characters of a text to PC850 bytes, eight at a time (the last eight overlapping the ones before
// when the count is not a multiple of eight). False at a control character (the page then goes
// through its paper).
bool latinText(char*& at, const char16_t* text, qsizetype n, const char* table)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        for (; i + 8 <= n; i += 8)
            if (!latinEight(at + i, text + i, table))
                return false;
        if (i < n && !latinEight(at + n - 8, text + n - 8, table))
            return false;
        at += n;
        return true;
    }
#endif
    for (; i < n; ++i) {
        const char16_t ch = text[i];
        if (isControl(ch))
            return false;
        at[i] = ch < 256 ? table[ch] : toPc850(ch);
    }
    at += n;
    return true;
}

bool breaksLine(const QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n')
            return true;
    return false;
}

// Encodes a page straight from its placements when the paper holds each of them whole: texts
// without control characters, none overlapping another on paper. The bytes are those of the page's
// paper: a run goes on across texts that meet on paper with the same style and pitch. False
// (nothing written, the state as it was) for a page the paper must compose.
class DirectPage {
public:
    // What the attribute bits that matter on paper (pitch and style) make of a text on pages of
    // this geometry, looked up by those bits.
    explicit DirectPage(const PageGeometry& g)
    {
        for (int a = 0; a < int(m_looks.size()); ++a) {
            const unsigned char style = static_cast<unsigned char>(a & Fonte::Estilos);
            const Pitch pitch = pitchOf(a, g.pitch);
            m_looks[std::size_t(a)] = {std::uint16_t(style << 8 | int(pitch)), wanted(style, pitch),
                                       static_cast<unsigned char>(characterWidth(pitch, style))};
        }
    }

    bool encode(Output& out, const PageGeometry& g, const ReportPage& page, PrinterState& state)
    {
        const int columns = std::max(g.columns, 1);
        const int right = g.rightEdge();
        const qsizetype count = page.placements.size();
        // Each text's place, look and the characters that fit on paper before the right edge, in
        // the order of the placements. Texts off the page place nothing and an empty one puts
        // nothing on paper: neither changes the bytes; a line break in one that is all cut still
        // starts a line. Each text's characters are fetched here, to be in the cache when they are
        // written.
        m_texts.resize(std::size_t(count));
        m_order.clear();
        bool inOrder = true;  // by line, then by place
        int last = 0;
        int lastX = 0;
        for (qsizetype k = 0; k < count; ++k) {
            const Placement& p = page.placements[k];
            const qsizetype size = p.text.size();
            if (p.line < 1 || p.line > kMaxLine || p.column < 1 || p.column > columns || size == 0)
                continue;
            Text& t = m_texts[std::size_t(k)];
            t.text = reinterpret_cast<const char16_t*>(p.text.constData());
            __builtin_prefetch(t.text);
            __builtin_prefetch(t.text + size - 1);
            t.look = m_looks[std::size_t(p.attributes & kLookBits)];
            t.line = p.line;
            t.x = g.columnPlace(p.column);
            const int room = std::max(0, right - t.x);
            t.n = size * t.look.width <= room ? int(size) : room / t.look.width;
            t.end = t.x + t.n * t.look.width;
            t.cut = size > t.n;
            if (t.n == 0 && !breaksLine(p.text, 0))
                continue;
            m_order.push_back(std::uint32_t(k));
            inOrder = inOrder && (p.line > last || (p.line == last && t.x >= lastX));
            lastX = p.line >= last ? t.x : lastX;
            last = std::max(last, p.line);
        }
        if (!inOrder)
            sortByLineAndPlace(last);

        // Written line by line; a text that overlaps the one before it on paper, or holds a line
        // break or another control character, gives the page up.
        const qsizetype startedAt = out.size();
        const PrinterState startedWith = state;
        auto giveUp = [&] {
            out.backTo(startedAt);
            state = startedWith;
            return false;
        };
        const char* table = latinTable().data();
        int line = 1;
        int next = -1;  // the place after the text before on the line
        std::uint16_t kind = 0;
        for (const std::uint32_t i : m_order) {
            const Text& t = m_texts[i];
            for (; line < t.line; ++line) {
                out.pair('\r', '\n');
                next = -1;
            }
            if (t.x < next)
                return giveUp();
            // A line break past the right edge still starts a line.
            if (t.cut && breaksLine(page.placements[i].text, t.n))
                return giveUp();
            if (t.n == 0)
                continue;
            char* at = out.room(4 + 15 + t.n + 2);
            if (t.x != next || t.look.kind != kind) {
                at = moveTo(at, t.x);
                at = switchTo(at, state, t.look.state);
                kind = t.look.kind;
            }
            if (!latinText(at, t.text, t.n, table))
                return giveUp();
            out.done(at);
            next = t.end;
        }
        out.pair('\r', '\f');
        return true;
    }

private:
    static constexpr int kLookBits = Fonte::Estilos | Fonte::Cpp10 | Fonte::Cpp12 | Fonte::Cpp17 | Fonte::Cpp20 | Fonte::Cpp15;
    struct Look {
        std::uint16_t kind;   // style and pitch: a run goes on only within one
        PrinterState state;   // the printer's state it is printed in
        unsigned char width;  // of each character on paper
    };
    struct Text {
        const char16_t* text;  // its characters
        Look look;
        int line;
        int x;     // where it starts on paper
        int n;     // its characters on paper
        int end;   // where they end
        bool cut;  // at the right edge
    };

    // m_order by line (a counting sort), and each line's texts by place, in the order placed
    // where they start at one place.
    void sortByLineAndPlace(int last)
    {
        m_starts.assign(std::size_t(last) + 2, 0);
        for (const std::uint32_t i : m_order)
            ++m_starts[std::size_t(m_texts[i].line)];
        for (int line = 1; line <= last + 1; ++line)
            m_starts[std::size_t(line)] += m_starts[std::size_t(line) - 1];
        m_sorted.resize(m_order.size());
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
            m_sorted[std::size_t(--m_starts[std::size_t(m_texts[*it].line)])] = *it;
        auto byPlace = [&](std::uint32_t a, std::uint32_t b) { return m_texts[a].x < m_texts[b].x; };
        for (int line = 1; line <= last; ++line) {
            const auto from = m_sorted.begin() + m_starts[std::size_t(line)];
            const auto to = m_sorted.begin() + m_starts[std::size_t(line) + 1];
            if (!std::is_sorted(from, to, byPlace))
                std::stable_sort(from, to, byPlace);
        }
        m_order.swap(m_sorted);
    }

    std::array<Look, kLookBits + 1> m_looks;
    std::vector<Text> m_texts;           // per placement
    std::vector<std::uint32_t> m_order;  // the texts on paper, by line and place
    std::vector<std::uint32_t> m_sorted;
    std::vector<int> m_starts;  // per line, where its texts begin in m_sorted
};

}  // namespace

char toPc850(char16_t ch)
{
    if (ch < 0x80)
        return char(ch);
    const auto it =
        std::lower_bound(kPc850.begin(), kPc850.end(), ch, [](const auto& entry, char16_t value) { return entry.first < value; });
    if (it != kPc850.end() && it->first == ch)
        return char(it->second);
    return '?';
}

QByteArray encodeEscp(const ReportDocument& document, const EscpOptions& options)
{
    const PageGeometry& g = document.geometry;
    QByteArray out;
    out += ESC;
    out += '@';
    out += QByteArray("\x1B(t\x03\x00\x01\x03\x00", 8);
    out += QByteArray("\x1Bt\x01", 3);
    out += ESC;
    out += g.linesPerInch == 8 ? '0' : '2';
    out += ESC;
    out += 'C';
    if (g.lines >= 1 && g.lines <= 127) {
        out += char(g.lines);
    } else {
        const int inches = std::clamp(int(std::ceil(double(g.lines) / g.linesPerInch)), 1, 22);
        out += char(0);
        out += char(inches);
    }

    // One paper composed page after page. Every copy after the second starts from the state the
    // one before left, as the second does, so it repeats the second's bytes.
    const int copies = std::max(options.copies, 1);
    // Room for as many pages as the first one's texts, each with its position and a few switches:
    // growing the output later copies what is written.
    qsizetype perPage = 2 * qsizetype(std::max(g.lines, 1)) + 2;
    if (!document.pages.isEmpty())
        for (const Placement& p : document.pages.first().placements)
            perPage += p.text.size() + 8;
    out.reserve(out.size() + qsizetype(document.pages.size()) * std::min(copies, 2) * perPage);
    PaperPage paper;
    DirectPage direct(g);
    PrinterState state = wanted(0, Pitch::Cpi10);
    {
        Output writer(out);
        qsizetype secondFrom = 0;
        for (int copy = 0; copy < std::min(copies, 2); ++copy) {
            secondFrom = writer.size();
            for (const ReportPage& page : document.pages) {
                if (direct.encode(writer, g, page, state))
                    continue;
                paper.compose(g, page);
                encodePage(writer, paper, state);
            }
        }
        const qsizetype secondTo = writer.size();
        for (int copy = 2; copy < copies; ++copy)
            writer.repeat(secondFrom, secondTo);
    }
    return out;
}

}  // namespace tavro::report
