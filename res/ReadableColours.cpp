/*
 * Gives labels on the palette highlight enough contrast, and sizes and styles badge labels.
 * ReadableHighlightKeeper recomputes the readable pair on each palette change and writes it into
 * the label's Window and WindowText roles. FitBadgeToText keeps the label's first geometry in a
 * dynamic property as the badge's home place.
 */
#include "ReadableColours.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QLabel>

namespace {

double Linear(double channel)
{
    // This is the sRGB transfer curve: it turns a 0..1 channel into linear light, with a
    // straight-line segment below 0.04045.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    // The weights follow Rec. 709, so green counts most towards luminance.
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

class ReadableHighlightKeeper final : public QObject {
public:
    // The label is the keeper's parent, so the keeper is deleted with its label.
    explicit ReadableHighlightKeeper(QLabel* label) : QObject(label), m_label(label)
    {
        label->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Apply's own setPalette raises PaletteChange, and the m_applying guard stops it from
        // recursing. Returning false lets the label still handle the event.
        if (event->type() == QEvent::PaletteChange && !m_applying)
            Apply();
        return false;
    }

private:
    void Apply()
    {
        m_applying = true;
        QPalette palette = m_label->palette();
        const ColourPair pair = ReadablePair(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
        palette.setColor(QPalette::Window, pair.background);
        palette.setColor(QPalette::WindowText, pair.text);
        m_label->setPalette(palette);
        m_label->setBackgroundRole(QPalette::Window);
        m_label->setForegroundRole(QPalette::WindowText);
        m_applying = false;
    }

    QLabel* m_label;
    bool m_applying = false;
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Adding 0.05 keeps the ratio finite for black: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ColourPair ReadablePair(const QColor& background, const QColor& text)
{
    if (ContrastRatio(background, text) >= READABLE_CONTRAST)
        return {background, text};
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The text colour is chosen against the original background.
    const QColor readableText = ContrastRatio(background, white) >= ContrastRatio(background, black) ? white : black;
    QColor shifted = background.toHsl();
    // Lightness moves 4 units per step away from the text (darker for white text) and is clamped
    // to 0..255. The loop stops after at most 100 steps.
    for (int step = 0; step < 100 && ContrastRatio(shifted, readableText) < READABLE_CONTRAST; ++step) {
        const int lightness = shifted.lightness() + (readableText == white ? -4 : 4);
        shifted.setHsl(shifted.hslHue(), shifted.hslSaturation(), std::clamp(lightness, 0, 255));
    }
    return {shifted.toRgb(), readableText};
}

void ShowInReadableHighlight(QLabel* label)
{
    new ReadableHighlightKeeper(label);
}

namespace {

constexpr const char* BADGE_PLACE = "badgePlace";
constexpr int BADGE_PADDING = 8;

}  // namespace

void FitBadgeToText(QLabel* label)
{
    QVariant place = label->property(BADGE_PLACE);
    if (!place.isValid()) {
        place = label->geometry();
        // The geometry is stored only on the first call, so later calls measure from the original
        // place and a shorter text narrows the badge back.
        label->setProperty(BADGE_PLACE, place);
    }
    QRect fitted = place.toRect();
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + BADGE_PADDING;
    if (needed > fitted.width()) {
        // Without a parent, only the text limits the width.
        const int room = label->parentWidget() ? label->parentWidget()->width() : needed;
        fitted.setWidth(std::min(needed, room));
        // The badge keeps the place's horizontal centre and its own vertical centre.
        fitted.moveCenter(QPoint(place.toRect().center().x(), fitted.center().y()));
        // After centring, the badge is shifted back inside 0..room-1.
        if (fitted.left() < 0)
            fitted.moveLeft(0);
        if (fitted.right() >= room)
            fitted.moveRight(room - 1);
    }
    label->setGeometry(fitted);
}

void ShowAsBadge(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    // The background must be filled for the Window colour to be painted behind the text.
    label->setAutoFillBackground(true);
    ShowInReadableHighlight(label);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}
