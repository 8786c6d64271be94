/*
 * Builds the About box from its template, puts the application icon and the version into the
 * labels named icon and versionText, and accepts the dialog on the OK button.
 */
#include "CAboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "AboutDialogTemplate.h"
#include "AppIcon.h"
#include "DialogBuilder.h"
#include "ResourceIds.h"
#include "VerrinVersion.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    const ControlMap controls = BuildDialog(*this, ABOUT_DIALOG_TEMPLATE);
    setWindowIcon(ApplicationIcon());
    // A label the template lacks is skipped rather than dereferenced.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("icon")))
        icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    if (auto* version = findChild<QLabel*>(QStringLiteral("versionText")))
        version->setText(version->text().arg(QStringLiteral(VERRIN_VERSION)));
    connect(controls.Get<QPushButton>(IDOK), &QPushButton::clicked, this, &QDialog::accept);
}
