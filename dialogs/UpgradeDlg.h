// The online upgrade: shows the installed and the offered version with the
// release notes in the user's language, downloads the installer over HTTP
// into "UpgradeExe" of the application folder and starts it. The client
// writes "VEVVerInfo.ini" (application folder) and
// "UpgradeExe/VEVUpdateInfo.ini" beforehand; the dialog reads them once, when
// it is made, and compares nothing itself.
//
// An installer is started only when the server answered 200 with the whole
// file and its detached signature (the download address followed by ".sig")
// is valid under the installation's public key, "VEVUpgradeKey.pem" in the
// application folder (Ed25519, see InstallerSignature_p.h). A partial,
// refused, cancelled or unverified file is deleted. The checked file is the
// one started, as an executable detached from the client, without a shell
// and without arguments. exec() gives 1 once it runs.
//
// GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/CustomFrame.h"

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QMovie;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QTextEdit;

class BRENNIX_EXPORT UpgradeDlg : public CustomFrame
{
    Q_OBJECT
public:
    explicit UpgradeDlg(QWidget* parent = nullptr);
    // A download still running is ended and its file deleted.
    ~UpgradeDlg() override;

public slots:
    // A dialog closed while it downloads cancels the download: an upgrade
    // the user left is never started later.
    void done(int result) override;

private slots:
    void onBtnUpgradeClicked();
    void httpReadyRead();
    void httpFinished();
    void httpDownloadProgress(qlonglong bytesRead, qlonglong totalBytes);
    void httpError(QNetworkReply::NetworkError errorCode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum Mode { ModeOffer = 1, ModeDownload = 2, ModeFailed = 3 };
    enum Phase { PhaseInstaller, PhaseSignature };

    void DlgShow(int mode);
    void TipDlg();
    void UpDlg();
    void Faildlg();

    void startDownload();
    void askToCancel();
    void requestSignature();
    void checkAndStart();
    void connectReply();
    // Ends the download as failed: the failure view, then the reply's end
    // deletes the file.
    void failDownload(const char* why);
    void removeDownload();

    QPushButton* m_btnUpgrade = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_current = nullptr;
    QTextEdit* m_notes = nullptr;
    QLabel* m_failImage = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_percent = nullptr;
    QLabel* m_animation = nullptr;
    QMovie* m_movie = nullptr;

    QString m_downloadAddress;
    // The dialog's own, a child: its replies go with the dialog.
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    QString m_filePath;
    bool m_cancelled = false;
    // Each dialog has its own view: a second dialog does not change what the
    // first one's button does.
    int m_mode = 0;

    Phase m_phase = PhaseInstaller;
    bool m_failed = false;
    qint64 m_written = 0;
    qint64 m_expectedSize = -1;
    QByteArray m_signature;
    // While the cancel question is open, a finished download waits for the
    // answer before anything is started.
    bool m_asking = false;
    bool m_startPending = false;
};
