/*
 * Turns a DialogTemplate into widgets. BuildDialog walks the template's controls in order,
 * MakeControl chooses each widget class by kind, and FittingGeometry converts dialog units to
 * pixels using the dialog's font. The widgets are collected in a ControlMap. Spoken names and
 * mnemonics are applied only after every control exists, because they look controls up by
 * identifier or by objectName.
 */
#include "DialogBuilder.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include "DialogButton.h"
#include "DialogFrame.h"
#include "FocusSelectionView.h"
#include "Mnemonics.h"
#include "Translated.h"

namespace {

QPushButton* MakePushLike(QWidget* parent, const ControlTemplate& control, bool exclusive)
{
    auto* button = new DialogButton(Translated(control.text), parent);
    button->setCheckable(true);
    button->setAutoExclusive(exclusive);
    // With autoDefault off, taking the focus never makes a cell the default button, so it never
    // changes what Enter presses.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const ControlTemplate& control)
{
    auto* edit = new QLineEdit(parent);
    if (control.style & STYLE_ALIGN_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This check runs after the right-alignment check, so a box with both bits set ends up
    // centred.
    if (control.style & STYLE_ALIGN_CENTER)
        edit->setAlignment(Qt::AlignCenter);
    if (control.style & STYLE_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// A tree view set up as a flat list: no root decoration, no expanding, whole rows selected, and
// Ctrl or Shift extends the selection.
QTreeView* MakeListView(QWidget* parent)
{
    auto* list = new FocusSelectionView(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    return list;
}

// The text is translated once for every kind, including kinds that ignore it. Kinds without a case
// return nullptr, which BuildDialog uses without a check, so each ControlKind needs a case here.
QWidget* MakeControl(QWidget* parent, const ControlTemplate& control)
{
    const QString text = Translated(control.text);
    switch (control.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        if (control.style & STYLE_ALIGN_RIGHT)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    case ControlKind::GroupBox:
        return new DialogFrame(text, parent);
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new DialogButton(text, parent);
        button->setAutoDefault(false);
        // Only the DefaultPushButton kind starts as the default; autoDefault is off, so the focus
        // alone never makes a button the default.
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::PushLikeCheckBox:
        return MakePushLike(parent, control, false);
    case ControlKind::PushLikeRadioButton:
        return MakePushLike(parent, control, true);
    case ControlKind::Edit:
        return MakeEdit(parent, control);
    case ControlKind::VerticalSlider:
        return new QSlider(Qt::Vertical, parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::ListView:
        return MakeListView(parent);
    case ControlKind::Icon:
        return new QLabel(parent);
    }
    return nullptr;
}

// Labels and check boxes grow when the desktop's font needs more room than
// the template gives, so that no text is cut off: to the right, or to the
// left for a right-aligned label, which ends where its box begins.
QRect FittingGeometry(const QWidget& widget, const ControlTemplate& control, const DialogUnits& units)
{
    // On the design font, a label at x 244 with width 54 becomes x 366 with width 81.
    QRect place(units.X(control.x), units.Y(control.y), units.X(control.width), units.Y(control.height));
    if (control.kind != ControlKind::Label && control.kind != ControlKind::CheckBox)
        return place;
    const int width = std::max(place.width(), widget.sizeHint().width());
    if (control.kind == ControlKind::Label && (control.style & STYLE_ALIGN_RIGHT))
        place.setLeft(place.right() + 1 - width);
    else
        place.setWidth(width);
    return place;
}

void MarkMnemonic(QWidget& control, char letter)
{
    // Push buttons and check boxes are both QAbstractButton, so they are handled first; frames are
    // DialogFrame, which is a QGroupBox. Any other widget is left unchanged.
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(WithMnemonic(button->text(), letter));
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(WithMnemonic(label->text(), letter));
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(WithMnemonic(frame->title(), letter));
}

}  // namespace

ControlMap BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate)
{
    // The dialog is shown in the desktop's font, and its units follow it.
    ControlMap controls(DialogUnits(QFontInfo(dialog.font()).pixelSize()));
    const DialogUnits& units = controls.Units();
    dialog.setWindowTitle(Translated(dialogTemplate.caption));
    dialog.setFixedSize(units.X(dialogTemplate.width), units.Y(dialogTemplate.height));

    // Reset after every control that is not a label, so only a label placed immediately before an
    // edit box becomes its buddy.
    QLabel* previousLabel = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = MakeControl(&dialog, control);
        // An edit box is named by the label just before it, as the eye reads it.
        if (control.kind == ControlKind::Edit && previousLabel)
            previousLabel->setBuddy(widget);
        previousLabel = control.kind == ControlKind::Label ? qobject_cast<QLabel*>(widget) : nullptr;
        // Placed after creation because the fitted width depends on the widget's size hint, and
        // the size hint depends on its translated text.
        widget->setGeometry(FittingGeometry(*widget, control, units));
        if (control.style & STYLE_HIDDEN)
            widget->hide();
        if (control.style & STYLE_DISABLED)
            widget->setEnabled(false);
        if (control.style & STYLE_NO_TAB_STOP)
            widget->setFocusPolicy(Qt::NoFocus);
        // Frames sit behind the controls they surround.
        if (control.kind == ControlKind::GroupBox)
            widget->lower();
        if (control.name)
            widget->setObjectName(QString::fromUtf8(control.name));
        if (control.id != NO_CONTROL_ID)
            widget->setProperty(CONTROL_ID_PROPERTY, control.id);
        // Every widget is added, even those without an identifier, so InTemplateOrder lists them
        // all.
        controls.Add(control.id, widget);
    }
    for (const SpokenName& spoken : dialogTemplate.spokenNames)
        controls.Widget(spoken.id)->setAccessibleName(Translated(spoken.name));
    // Each mnemonic's name must match the objectName of a direct child; findChild returns null
    // otherwise, and the result is dereferenced unchecked.
    for (const ControlMnemonic& mnemonic : dialogTemplate.mnemonics)
        MarkMnemonic(*dialog.findChild<QWidget*>(QString::fromUtf8(mnemonic.name), Qt::FindDirectChildrenOnly),
                     mnemonic.letter);
    return controls;
}
