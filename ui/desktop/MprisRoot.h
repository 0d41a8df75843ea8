#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace omx {

class MprisService;

// The player as a whole on the bus: its name, raising its window, quitting.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    explicit MprisRoot(MprisService& service);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Ombrix"); }
    QString DesktopEntry() const { return QStringLiteral("io.github.ombrix.Ombrix"); }
    QStringList SupportedUriSchemes() const { return { QStringLiteral("file") }; }
    QStringList SupportedMimeTypes() const;

public slots:
    void Raise();
    // Ends the player as closing its window does.
    void Quit();

private:
    MprisService& m_service;
};

}  // namespace omx
