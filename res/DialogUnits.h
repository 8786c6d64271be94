#pragma once

// Dialog units on the font a dialog is shown in. The templates were laid out
// for an 8-point font at 96 dots per inch, 11 pixels, on which a horizontal
// unit is 1.5 pixels and a vertical one 13/8 pixels; on any other font the
// units grow or shrink with the font's size, so the controls keep room for
// their captions, as dialog units are meant to.
class DialogUnits {
public:
    static constexpr int DESIGN_FONT_PIXELS = 11;

    explicit constexpr DialogUnits(int fontPixels = DESIGN_FONT_PIXELS) : m_fontPixels(fontPixels) {}

    // Rounded half away from zero.
    constexpr int X(int du) const { return Rounded(du * 3 * m_fontPixels, 2 * DESIGN_FONT_PIXELS); }
    constexpr int Y(int du) const { return Rounded(du * 13 * m_fontPixels, 8 * DESIGN_FONT_PIXELS); }
    // A length the templates give in pixels of the design font.
    constexpr int Pixels(int designPixels) const { return Rounded(designPixels * m_fontPixels, DESIGN_FONT_PIXELS); }

    int FontPixels() const { return m_fontPixels; }

private:
    static constexpr int Rounded(int numerator, int denominator)
    {
        return (2 * numerator + (numerator >= 0 ? denominator : -denominator)) / (2 * denominator);
    }

    int m_fontPixels;
};
