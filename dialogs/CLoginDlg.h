// The frameless login dialog the client runs before its main window: server
// list, user, remembered password, automatic login, language, and the session
// opened through the client library and handed to the application object.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class AutoCheckBox;
class CZyTime;
class QTimer;

namespace DURID {
class FramelessDrag;
}
class Ui_CLoginDlg;

class BRENNIX_EXPORT CLoginDlg : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit CLoginDlg(QWidget* parent = nullptr);
    ~CLoginDlg() override;

    using DURID::FrameLessDialog::exec;

    // False at once when automatic login is not checked; otherwise one login
    // attempt. Neither starts the local server nor accepts the dialog.
    bool AutoLogin();
    bool IsLogin() const;
    void SetLogin(bool login);

    // Unlock: only the password may be given (user fixed, no language,
    // remember box or login button).
    void setUnLockStyle(bool on);
    void setSwitchUserStyle(bool on);

signals:
    // Declared for clients; the dialog never emits it.
    void on_LanguageChanged(QString strLanguageName);

private slots:
    void on_closeButton_clicked();
    void on_loginButton_clicked();
    void on_unLockButton_clicked();
    void on_languageComboBox_currentIndexChanged(QString arg1);
    void on_autologinBox_clicked(bool checked);
    void on_savePwdBox_clicked(bool checked);
    void onMinSize(bool);

public slots:
    // Brings the window to the front and runs it application-modally.
    int exec();
    void OnEditgServreAddr(QString text);
    void OnEditServerPort();
    void OnAddrChanged(int index);
    void OnServerUpdated(int type);
    void OnServerUpdated();
    // One countdown tick: the login button counts 9 to 1, then is enabled.
    void OnTimer();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initLanguageCombobox();
    void SearchQMFile(const QString& folder);
    void retranslate();
    QList<AutoCheckBox*> checkBoxes() const;
    void shareCheckBoxRows();
    void fitCheckBoxRows();
    bool TryLogin();
    bool MINI_login();
    void clearlocktime();
    void loginFromButton();
    QString lockMessage(int index);
    void readLockTimes();
    void syncServerBox(int current);

    // The server entry "host:port" split at its last ':' ("[::1]:8000" keeps
    // the brackets with the host, and an entry in brackets is split only at a
    // ':' right after its "]"); false when it is not split.
    static bool splitServerEntry(const QString& entry, QString* host, QString* port);
    // "127.0.0.1" for "localhost" in any letter case, else host.
    static QString mappedHost(const QString& host);
    // "http://host:port/longpolling", or empty when host or port is not
    // acceptable (a host name, an IPv4 address as a dotted quad or a
    // bracketed IPv6 address, never the unspecified address nor a number in
    // another notation such as "0x7f000001"; a port of 1 to 65535).
    static QByteArray sessionAddress(const QString& host, const QString& port);

    std::unique_ptr<Ui_CLoginDlg> m_ui;
    QStringList m_serverList;
    QString m_languageText;
    QString m_user;
    // Plain, in memory only; never logged.
    QString m_password;
    QString m_host;
    QString m_port;
    bool m_firstLanguageChange = true;
    QString m_languagesFile;
    bool m_login = false;
    // Any press drags the dialog; the left button moves it.
    std::unique_ptr<DURID::FramelessDrag> m_drag;
    QTimer* m_countdown = nullptr;
    int m_ticks = 0;
    std::unique_ptr<CZyTime> m_lockTime[3];
    // Set for the whole attempt, its failure message included.
    bool m_attempting = false;
};
