#pragma once
// TAboutBox: the program's name, version and build, the credits and three contact links.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace cross {

class IUrlOpener;

// The version compiled into the program, as four numbers ("1.0.0.1"); empty when none was given.
QString ProgramVersion();
// Pads a dotted version to four numbers: "2.3" gives "2.3.0.0". Empty stays empty.
QString FourPartVersion(const QString& version);
// "Сборка " followed by the version, or "Сборка " alone when there is none.
QString BuildText(const QString& version);

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // urls opens the links; version is what the build line shows.
    explicit TAboutBox(IUrlOpener& urls, QWidget* parent = nullptr, const QString& version = ProgramVersion());

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* BuildLabel = nullptr;
    QLabel* AuthorLabel = nullptr;
    QLabel* ThanksLabel = nullptr;
    QLabel* EMailCaption = nullptr;
    QLabel* EMailLabel = nullptr;
    QLabel* WebSiteCaption = nullptr;
    QLabel* WebSiteLink = nullptr;
    QLabel* FtpFolderCaption = nullptr;
    QLabel* FtpFolderLink = nullptr;
    QPushButton* OkBtn = nullptr;

    // One pair for all three links, acting on the label under the mouse.
    void LinkMouseEnter(QLabel* link);
    void LinkMouseLeave(QLabel* link);
    void EMailLabelClick();
    void WebSiteLinkClick();
    void FtpFolderLinkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& version);
    QLabel* NewLink(QWidget* parent, const char* name, const QString& address);
    bool IsLink(QObject* object) const;

    IUrlOpener& Urls_;
};

} // namespace cross
