/*
 * Draws coloured text runs into a box in two stages. layout splits the runs into lines of pieces,
 * with widths measured by the TextCache; draw then places the whole block vertically and each line
 * horizontally, and copies the cached picture of each piece. Both stages must use the same pixel
 * size, or the pieces would not meet. The end of a run does not end a line: only a newline or
 * wrapping does.
 */
#include "app/text_painter.h"

#include <cmath>

#include "app/shape_painter.h"

namespace {

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal horizontalOf(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::UpperLeft:
        case engine::TextAlignment::MiddleLeft:
        case engine::TextAlignment::LowerLeft:
            return Horizontal::Left;
        case engine::TextAlignment::UpperRight:
        case engine::TextAlignment::MiddleRight:
        case engine::TextAlignment::LowerRight:
            return Horizontal::Right;
        default:
            return Horizontal::Center;
    }
}

Vertical verticalOf(engine::TextAlignment a) {
    switch (a) {
        case engine::TextAlignment::UpperLeft:
        case engine::TextAlignment::UpperCenter:
        case engine::TextAlignment::UpperRight:
            return Vertical::Upper;
        case engine::TextAlignment::LowerLeft:
        case engine::TextAlignment::LowerCenter:
        case engine::TextAlignment::LowerRight:
            return Vertical::Lower;
        default:
            return Vertical::Middle;
    }
}

// Words with the blanks that follow them, so that joining the tokens gives the text back.
std::vector<std::string> tokens(const std::string& text) {
    // "a  b c" gives "a  ", "b " and "c". Blanks at the start of the text become a token of their
    // own.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        } else {
            end = text.find_first_not_of(' ', end);
            if (end == std::string::npos) end = text.size();
        }
        out.push_back(text.substr(start, end - start));
        start = end;
    }
    return out;
}

int lineWidth(const TextPainter::Line& line) {
    int width = 0;
    for (const auto& piece : line) width += piece.width;
    return width;
}

// Blanks left at the end of a wrapped line would count in its width and push centred or
// right-aligned text to the left. Pieces made only of blanks are removed whole, then the last
// remaining piece is shortened and measured again.
void trimTrailingBlanks(TextPainter::Line& line, TextCache& cache, int pixelSize) {
    while (!line.empty()) {
        auto& last = line.back();
        const auto end = last.text.find_last_not_of(' ');
        if (end == std::string::npos) {
            line.pop_back();
            continue;
        }
        if (end + 1 != last.text.size()) {
            last.text.resize(end + 1);
            last.width = cache.measure(last.text, pixelSize);
        }
        return;
    }
}

}  // namespace

std::vector<TextPainter::Line> TextPainter::layout(const std::vector<engine::TextRun>& runs,
                                                   int pixelSize, float wrapWidth) {
    // Starting with one line keeps lines.back() valid from the first token on.
    std::vector<Line> lines(1);
    auto append = [&](const std::string& token, engine::Color color) {
        const int width = cache_.measure(token, pixelSize);
        Line& line = lines.back();
        // With wrapWidth 100, a line of 70 and a token of 40 make 110, so the token moves to a new
        // line. A token wider than wrapWidth is not split: the test for an empty line lets it
        // stand there alone, with no blank line before it.
        if (wrapWidth > 0 && !line.empty() && lineWidth(line) + width > wrapWidth) {
            trimTrailingBlanks(line, cache_, pixelSize);
            lines.emplace_back();
        }
        // The line is fetched again because emplace_back may move the vector's elements and leave
        // the reference above dangling.
        Line& target = lines.back();
        // Tokens of one colour share a piece, so that a line is rasterised in few pictures.
        if (!target.empty() && target.back().color == color) {
            target.back().text += token;
            // The joined text is measured as a whole, since kerning can make it differ from the
            // sum of its parts.
            target.back().width = cache_.measure(target.back().text, pixelSize);
        } else {
            target.push_back({token, color, width});
        }
    };
    for (const auto& run : runs) {
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t newline = run.text.find('\n', start);
            const std::string part = run.text.substr(
                start, newline == std::string::npos ? std::string::npos : newline - start);
            if (wrapWidth > 0) {
                for (const auto& token : tokens(part)) append(token, run.color);
            } else if (!part.empty()) {
                append(part, run.color);
            }
            if (newline == std::string::npos) break;
            // Each newline opens a line even if nothing follows: "a\n\nb" gives three lines with
            // the middle one empty, and the empty line counts in the block's height.
            lines.emplace_back();
            start = newline + 1;
        }
    }
    return lines;
}

void TextPainter::draw(const std::vector<engine::TextRun>& runs, engine::Rect box, int pixelSize,
                       engine::TextAlignment alignment, float alpha, bool wrap, float rotation) {
    // The negated comparison also stops a NaN alpha.
    if (runs.empty() || !(alpha > 0)) return;
    // A width of 0 turns wrapping off in layout, so a box without width does not wrap either.
    const auto lines = layout(runs, pixelSize, wrap ? box.width : 0);
    const int lineHeight = cache_.lineHeight(pixelSize);
    const float blockHeight = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
    float y = box.y;
    switch (verticalOf(alignment)) {
        case Vertical::Upper:
            break;
        case Vertical::Middle:
            // Three lines of 20 in a box of 100 start (100 - 60) / 2 = 20 below its top. A block
            // taller than the box gives a negative offset and spills over both edges equally.
            y += (box.height - blockHeight) / 2;
            break;
        case Vertical::Lower:
            y += box.height - blockHeight;
            break;
    }
    // All pieces turn about the centre of the box, so that the text rotates as one block.
    const engine::Vec2 pivot{box.x + box.width / 2, box.y + box.height / 2};
    for (const auto& line : lines) {
        const float width = static_cast<float>(lineWidth(line));
        float x = box.x;
        if (horizontalOf(alignment) == Horizontal::Center) x += (box.width - width) / 2;
        if (horizontalOf(alignment) == Horizontal::Right) x += box.width - width;
        for (const auto& piece : line) {
            SDL_Color color = ShapePainter::toSdl(piece.color);
            // toSdl serves here only to turn the product of both alphas into a byte; the zero
            // colour channels are not used.
            const Uint8 pieceAlpha = ShapePainter::toSdl({0, 0, 0, piece.color.a * alpha}).a;
            color.a = 255;  // alpha is applied per draw, so one picture serves every fade step
            const auto picture = cache_.get(piece.text, pixelSize, color);
            if (picture.texture && pieceAlpha > 0) {
                // The texture is shared through the cache and keeps its last alpha, so it has to
                // be set before each copy.
                SDL_SetTextureAlphaMod(picture.texture, pieceAlpha);
                // Whole pixels keep unrotated glyphs sharp. x and y themselves stay unrounded, so
                // the rounding does not add up along the line.
                const SDL_FRect dest{std::round(x), std::round(y),
                                     static_cast<float>(picture.width),
                                     static_cast<float>(picture.height)};
                if (rotation == 0) {
                    SDL_RenderCopyF(renderer_, picture.texture, nullptr, &dest);
                } else {
                    // SDL wants the centre relative to the piece's own corner: a pivot at (100,
                    // 50) and a piece at (80, 40) give (20, 10). SDL turns clockwise, hence the
                    // negated angle below.
                    const SDL_FPoint center{pivot.x - dest.x, pivot.y - dest.y};
                    SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &dest, -rotation,
                                      &center, SDL_FLIP_NONE);
                }
            }
            // Advances even when no picture was drawn, so that the pieces after it keep their
            // places.
            x += static_cast<float>(piece.width);
        }
        y += static_cast<float>(lineHeight);
    }
}
