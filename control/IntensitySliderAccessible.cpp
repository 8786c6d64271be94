/*
 * Gives the slider named intensitySlider an accessible interface whose value is the intensity: Qt
 * asks the installed factory for each object, the factory builds an IntensitySliderAccessible only
 * for that slider, and its text, value and setter all flip the slider's value through maximum +
 * minimum.
 */
#include "IntensitySliderAccessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QSlider>

#include "Translated.h"

namespace {

constexpr const char* SLIDER_NAME = "intensitySlider";

class IntensitySliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit IntensitySliderAccessible(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    // Screen readers reach the value methods only through this cast.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            //: What a screen reader says of the intensity slider: "34%".
            return Verrin::tr("%1%").arg(Percent());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Percent(); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

    // As a drag of the handle: the window acts on the slider's actions.
    void setCurrentValue(const QVariant& value) override
    {
        QSlider* slider = Slider();
        // Setting 66 % on a 0 to 100 slider moves the handle to 34; SliderMove then fires the
        // slider's action signals as a drag would.
        slider->setSliderPosition(slider->maximum() + slider->minimum() - value.toInt());
        slider->triggerAction(QAbstractSlider::SliderMove);
    }

private:
    QSlider* Slider() const { return static_cast<QSlider*>(widget()); }
    // With a range of 0 to 100, a slider value of 34 reads as 66 %.
    int Percent() const { return Slider()->maximum() + Slider()->minimum() - Slider()->value(); }
};

QAccessibleInterface* MakeIntensitySliderAccessible(const QString& className, QObject* object)
{
    auto* slider = qobject_cast<QSlider*>(object);
    // Returning null for any other object leaves it to Qt's own interfaces.
    if (className != QLatin1String("QSlider") || slider == nullptr || slider->objectName() != SLIDER_NAME)
        return nullptr;
    return new IntensitySliderAccessible(slider);
}

}  // namespace

void InstallIntensitySliderAccessible()
{
    // The static's initializer runs only once, so repeated calls install the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(MakeIntensitySliderAccessible);
        return true;
    }();
    (void)installed;
}
