/*
 * Turns UTF-8 into placed glyph quads in three steps: decodeUtf8 yields code points, breakLines
 * cuts them into index ranges with measured widths, and layoutText aligns the block and its lines
 * and emits the quads. The ranges index the code point list, so they mean nothing without it.
 * measureText runs the same layout and keeps only the size, while TextLayoutCache reruns it only
 * when an input differs.
 */
#include "engine/render/text_layout.h"

#include <cmath>

namespace vx {

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const auto* p = (const unsigned char*)s.data();
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = p[i];
        // The lead byte's high bits give the length; a stray continuation byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            ++i;
            continue;
        }
        // The mask drops the length bits. For E2 82 AC, 0xE2 & 0x0F is 2, and two shifts by 6 bits
        // give 0x20AC.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        // Smallest code point allowed for each length, so overlong forms fail: C0 80 decodes to 0,
        // below 0x80. A failed sequence costs one byte, not its claimed length, so a valid
        // character inside that span is still found.
        static constexpr uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += (size_t)len;
    }
    return out;
}

namespace {

struct Line {
    size_t begin = 0, end = 0;  // code point range, without the breaking space or newline
    float width = 0;
};

struct Measurer {
    Font& font;
    int px;
    bool bold;
    float advance(uint32_t prev, uint32_t cp) {
        // A tab is a fixed four spaces wide, without tab stops or kerning.
        if (cp == '\t') return 4 * advance(0, ' ');
        const Font::Glyph* g = font.glyph(cp, px, bold);
        if (!g) return 0;
        return g->advance + (prev ? font.kerning(prev, cp, px) : 0);
    }
};

// Greedy breaking; empty text still gives one empty line. At 10 pixels a character and maxWidth
// 35, "ab cd" overflows at c (30 + 10), so the lines are 0..2 and 3..5, each 20 wide.
std::vector<Line> breakLines(const std::vector<uint32_t>& cps, Measurer& m, float maxWidth) {
    std::vector<Line> lines;
    Line cur;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        if (cp == '\n') {
            cur.end = i;
            lines.push_back(cur);
            cur = {i + 1, i + 1, 0};
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        const float a = m.advance(prev, cp);
        // Spaces may hang past the edge. The first character of a line stays even when too wide,
        // or the loop would retry it forever.
        if (maxWidth > 0 && cur.width + a > maxWidth && cp != ' ' && i > cur.begin) {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space; the word after it starts the next line.
                lines.push_back({cur.begin, lastSpace, widthAtSpace});
                cur.begin = lastSpace + 1;
                cur.width = 0;
                for (size_t k = cur.begin; k < i; ++k) cur.width += m.advance(k > cur.begin ? cps[k - 1] : 0, cps[k]);
            } else {
                lines.push_back({cur.begin, i, cur.width});
                cur = {i, i, 0};
            }
            lastSpace = SIZE_MAX;
            prev = 0;
            // Steps back so that the overflowing character is tried again on the new line.
            --i;
            continue;
        }
        if (cp == ' ') {
            lastSpace = i;
            // Taken before the space is added, so a line broken here is aligned without it.
            widthAtSpace = cur.width;
        }
        cur.width += a;
        prev = cp;
    }
    cur.end = cps.size();
    lines.push_back(cur);
    return lines;
}

Font* fontOf(const TextStyle& style, std::shared_ptr<Font>& keep) {
    keep = style.font ? style.font : Font::defaultFont();
    return keep.get();
}

}  // namespace

TextLayout layoutText(const std::string& utf8, const TextStyle& style, Rect box) {
    TextLayout out;
    std::shared_ptr<Font> keep;
    Font* font = fontOf(style, keep);
    if (!font) return out;
    // A raw pointer: `keep` lasts only for this call, so whoever uses the layout must hold the
    // font.
    out.font = font;
    const int px = Font::clampSize(style.size);
    Measurer m{*font, px, style.bold};
    const auto cps = decodeUtf8(utf8);
    const auto lines = breakLines(cps, m, style.wrap ? box.width : 0);
    const Font::Metrics fm = font->metrics(px);
    const float lineHeight = fm.lineHeight * style.lineSpacing;

    out.lines = (int)lines.size();
    for (auto& l : lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = lineHeight * (float)lines.size();

    const int a = (int)style.alignment;
    // Relies on TextAnchor listing rows of three: MiddleRight is 5, so col 2 and row 1.
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // The block's upper edge, as y points up: 40 pixels centred in a box from 0 to 100 run from 70
    // down to 30.
    const float top = row == 0 ? box.y + box.height
                      : row == 1 ? box.y + (box.height + out.size.y) * 0.5f
                                 : box.y + out.size.y;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - l.width) * 0.5f : box.x + box.width - l.width;
        // Whole pixels keep screen text sharp.
        x = std::round(x);
        const float baseline = std::round(top - fm.ascent - lineHeight * (float)li);
        uint32_t prev = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            const uint32_t cp = cps[i];
            if (prev && cp != '\t') x += font->kerning(prev, cp, px);
            const Font::Glyph* g = cp == '\t' ? nullptr : font->glyph(cp, px, style.bold);
            // A glyph with a negative page draws nothing but still advances x.
            if (g && g->page >= 0)
                out.glyphs.push_back({{x + g->box.x, baseline + g->box.y, g->box.width, g->box.height}, g->uv, g->page});
            x += cp == '\t' ? m.advance(0, '\t') : g ? g->advance : 0;
            prev = cp;
        }
    }
    return out;
}

Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) {
    TextStyle s = style;
    s.wrap = wrapWidth > 0;
    return layoutText(utf8, s, {0, 0, wrapWidth, 0}).size;
}

const TextLayout& TextLayoutCache::get(const std::string& utf8, const TextStyle& style, Rect box) {
    // valid_ covers the first call, whose inputs could equal the default members.
    if (!valid_ || !(box == box_) || !(style == style_) || utf8 != text_) {
        text_ = utf8;
        style_ = style;
        box_ = box;
        layout_ = layoutText(utf8, style, box);
        valid_ = true;
    }
    return layout_;
}

}  // namespace vx
