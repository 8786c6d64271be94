/*
 * Builds the self-test's progress dialog: a line of text, a bar counting pots and a Cancel button.
 * The caller starts it, feeds it each lit pot through ShowPot and polls Cancelled; Cancel only
 * raises a flag, so closing is left to whoever owns the box.
 */
#include "SelfTestBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "BusyScope.h"
#include "Opcodes.h"
#include "SelfTest.h"
#include "Translated.h"

namespace {

constexpr const char* SELFTEST_BOX_TITLE = QT_TRANSLATE_NOOP("Verrin", "Selftest");
constexpr const char* SELFTEST_STARTING = QT_TRANSLATE_NOOP("Verrin", "Switching the output on");

}  // namespace

SelfTestBox::SelfTestBox(QWidget* console)
    : QDialog(console), m_progress(new QLabel(Translated(SELFTEST_STARTING), this)), m_bar(new QProgressBar(this))
{
    setObjectName("selfTestBox");
    setWindowTitle(Translated(SELFTEST_BOX_TITLE));
    m_progress->setObjectName("selfTestProgress");
    // The bar runs up to the pot count; ShowPot sets pot + 1, so pot index 4 fills 5 of POT_COUNT
    // steps.
    m_bar->setRange(0, POT_COUNT);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName("selfTestCancel");
    // Rejection goes to the overridden reject, which never closes the box.
    connect(buttons, &QDialogButtonBox::rejected, this, &SelfTestBox::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    // Wide enough for the longest line, so the box does not jump between pots.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromStdString(SelfTestProgressText(POT_COUNT - 1))) * 3);
}

void SelfTestBox::Start()
{
    BusyScope::LetInputThrough(*this);
    // Keyboard focus starts on Cancel, so the keyboard can press it at once.
    m_cancel->setFocus();
}

void SelfTestBox::ShowPot(int pot)
{
    m_progress->setText(QString::fromStdString(SelfTestProgressText(pot)));
    m_bar->setValue(pot + 1);
}

// The box stays until the test has switched the output off.
void SelfTestBox::reject()
{
    m_cancelled = true;
    m_cancel->setEnabled(false);
}
