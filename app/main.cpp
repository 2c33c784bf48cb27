#include "TformQuillet.h"
#include "UserDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QtUserDialogs dialogs;
    TformQuillet::Services services;
    services.dialogs = &dialogs;
    TformQuillet formQuillet(services);
    formQuillet.show();
    const QStringList arguments = QApplication::arguments().mid(1);
    if (!formQuillet.offerRecoveryAtStartUp() && !arguments.isEmpty())
        formQuillet.openDocument(arguments.constFirst());
    return QApplication::exec();
}
