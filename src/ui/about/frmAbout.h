#pragma once

#include "platform/Registry.h"
#include "ui/AppServices.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// The about box "larkpageのﾊﾞｰｼﾞｮﾝ情報": title, version, a disclaimer, and a button that starts
// the system's information tool. Modeless; it deletes itself when closed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(AppServices &services, QWidget *parent = nullptr);

    // Starts the system information tool found through the registry; when there is none, or
    // it cannot be started, says "現時点ではｼｽﾃﾑ情報を使用できません". The box stays open.
    void StartSysInfo();
    // One registry value as text; see SystemInfoTool::GetKeyValue.
    bool GetKeyValue(Registry::Root KeyRoot, const QString &KeyName, const QString &SubKeyRef,
        QString &KeyVal) const;

    // "ﾊﾞｰｼﾞｮﾝ 1.0.4": the version this program was built as.
    static QString versionText();

private:
    AppServices &services_;

    QLabel *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QWidget *Line11 = nullptr; // Line1(1), grey
    QLabel *lblDescription = nullptr;
    QLabel *lblTitle = nullptr;
    QWidget *Line10 = nullptr; // Line1(0), white
    QLabel *lblVersion = nullptr;
    QLabel *lblDisclaimer = nullptr;
};
