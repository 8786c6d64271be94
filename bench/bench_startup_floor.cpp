// The floors of the start-up benchmark, minimal Qt Widgets programs that
// show one window and wait:
//   "dialog"  a dialog as a dialog comes: a line of text above OK and Cancel;
//   "label"   a dialog with one line of text and nothing else;
//   "empty"   an empty dialog, which never loads a font before it is shown;
//   "box"     a warning message box.

#include <cstring>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* kind = argc > 1 ? argv[1] : "dialog";
    if (std::strcmp(kind, "box") == 0) {
        QMessageBox::warning(nullptr, "Floor", "A message box.");
        return 0;
    }
    QDialog dialog;
    dialog.setWindowTitle("Floor");
    if (std::strcmp(kind, "empty") != 0) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel("A line of text."));
        if (std::strcmp(kind, "dialog") == 0) {
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            layout->addWidget(buttons);
        }
    }
    dialog.resize(400, 300);
    dialog.show();
    return app.exec();
}
