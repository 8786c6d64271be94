/*
 * Turns the desktop's D-Bus activation calls into calls on the IActivation: Open picks a local
 * path from the URIs, and the other calls only bring the window forward.
 */
#include "ApplicationAdaptor.h"

#include <QUrl>

#include "Activation.h"

ApplicationAdaptor::ApplicationAdaptor(QObject* object, IActivation& activation)
    : QDBusAbstractAdaptor(object), m_activation(activation)
{
}

void ApplicationAdaptor::Activate(const QVariantMap&)
{
    m_activation.Activate();
}

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap&)
{
    QString path;
    for (const QString& uri : uris) {
        const QUrl url(uri);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    // Without a local file among the URIs, or with none given, only activates.
    if (path.isEmpty())
        m_activation.Activate();
    else
        m_activation.Open(path.toStdString());
}

void ApplicationAdaptor::ActivateAction(const QString&, const QVariantList&, const QVariantMap&)
{
    m_activation.Activate();
}
