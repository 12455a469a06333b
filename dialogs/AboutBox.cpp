#include "AboutBox.h"

#include "AboutContacts.h"
#include "UrlOpener.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace cross {

namespace {

const QColor kLinkColour(0x00, 0x00, 0x80);  // navy
const QColor kHoverColour(0x00, 0x00, 0xFF); // blue

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A small solved nonogram with its clues: the game's picture.
QPixmap ProgramPicture() {
    constexpr int cell = 6;
    constexpr int depth = 2;
    const char* rows[6] = {".#..#.", "######", "#.##.#", "######", ".#..#.", ".####."};
    QPixmap pixmap((6 + depth) * cell + 1, (6 + depth) * cell + 1);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.fillRect(0, 0, depth * cell, depth * cell, QColor(0x00, 0x80, 0x80));
    p.fillRect(depth * cell, 0, 6 * cell, depth * cell, QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(0, depth * cell, depth * cell, 6 * cell, QColor(0xC0, 0xC0, 0xC0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (rows[y][x] == '#')
                p.fillRect((depth + x) * cell, (depth + y) * cell, cell, cell, Qt::black);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int i = 0; i <= 6 + depth; ++i) {
        p.drawLine(i * cell, 0, i * cell, pixmap.height() - 1);
        p.drawLine(0, i * cell, pixmap.width() - 1, i * cell);
    }
    p.setPen(Qt::red);
    p.drawLine(depth * cell, 0, depth * cell, pixmap.height() - 1);
    p.drawLine(0, depth * cell, pixmap.width() - 1, depth * cell);
    return pixmap;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

QString ProgramVersion() {
#ifdef JAPCROSS_VERSION
    return FourPartVersion(QStringLiteral(JAPCROSS_VERSION));
#else
    return {};
#endif
}

QString FourPartVersion(const QString& version) {
    if (version.isEmpty())
        return {};
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.join(QLatin1Char('.'));
}

QString BuildText(const QString& version) { return QStringLiteral("Сборка ") + version; }

TAboutBox::TAboutBox(IUrlOpener& urls, QWidget* parent, const QString& version) : QDialog(parent), Urls_(urls) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Об авторе"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setFixedSize(64, 64);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProgramPicture());

    ProductName = NewLabel(panel, "ProductName", QStringLiteral("Rovoviva dodazuzaz"));
    QFont nameFont = ProductName->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + 2);
    ProductName->setFont(nameFont);
    Version = NewLabel(panel, "Version", QStringLiteral("Версия 1.0"), Qt::AlignHCenter);
    BuildLabel = NewLabel(panel, "Label4", QString(), Qt::AlignHCenter);
    AuthorLabel = NewLabel(panel, "AuthorLabel", contacts::AuthorLine(), Qt::AlignHCenter);
    ThanksLabel = NewLabel(panel, "ThanksLabel", contacts::Acknowledgements(), Qt::AlignHCenter);
    ThanksLabel->setWordWrap(true);
    ThanksLabel->setMinimumHeight(4 * ThanksLabel->fontMetrics().lineSpacing());
    EMailCaption = NewLabel(panel, "Label1", QStringLiteral("Пишите пожелания и замечания:"));
    EMailLabel = NewLink(panel, "EMailLabel", contacts::EMail());
    WebSiteCaption = NewLabel(panel, "Label2", QStringLiteral("Поситите мой сайт:"));
    WebSiteLink = NewLink(panel, "RxLabel3", contacts::WebSite());
    FtpFolderCaption = NewLabel(panel, "Label3", QStringLiteral("Новые версии игрушки и дополнительные уровни:"));
    FtpFolderLink = NewLink(panel, "RxLabel2", contacts::FtpFolder());

    auto* heading = new QVBoxLayout;
    heading->addWidget(ProductName);
    heading->addWidget(Version);
    heading->addWidget(BuildLabel);
    heading->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop | Qt::AlignLeft);
    top->addSpacing(8);
    top->addLayout(heading, 1);

    auto* inside = new QVBoxLayout(panel);
    inside->addLayout(top);
    inside->addSpacing(6);
    inside->addWidget(AuthorLabel);
    inside->addWidget(ThanksLabel);
    inside->addSpacing(6);
    for (QLabel* label : {EMailCaption, EMailLabel, WebSiteCaption, WebSiteLink, FtpFolderCaption, FtpFolderLink})
        inside->addWidget(label);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OkBtn, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog frame

    FormCreate(version);
    // Centred on the screen rather than over the main window.
    adjustSize();
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
}

void TAboutBox::FormCreate(const QString& version) { BuildLabel->setText(BuildText(version)); }

QLabel* TAboutBox::NewLink(QWidget* parent, const char* name, const QString& address) {
    QLabel* link = NewLabel(parent, name, address);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(font());
    SetTextColour(link, kLinkColour);
    link->installEventFilter(this);
    return link;
}

bool TAboutBox::IsLink(QObject* object) const {
    return object && (object == EMailLabel || object == WebSiteLink || object == FtpFolderLink);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (IsLink(watched)) {
        auto* link = static_cast<QLabel*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            LinkMouseEnter(link);
            break;
        case QEvent::Leave:
            LinkMouseLeave(link);
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
                if (link == EMailLabel)
                    EMailLabelClick();
                else if (link == WebSiteLink)
                    WebSiteLinkClick();
                else
                    FtpFolderLinkClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::LinkMouseEnter(QLabel* link) {
    QFont style = font();
    style.setUnderline(true);
    link->setFont(style);
    SetTextColour(link, kHoverColour);
}

void TAboutBox::LinkMouseLeave(QLabel* link) {
    QFont style = font();
    style.setUnderline(false);
    link->setFont(style);
    SetTextColour(link, kLinkColour);
}

void TAboutBox::EMailLabelClick() { Urls_.Open(QUrl(QStringLiteral("mailto:") + EMailLabel->text())); }

void TAboutBox::WebSiteLinkClick() { Urls_.Open(QUrl(WebSiteLink->text())); }

void TAboutBox::FtpFolderLinkClick() { Urls_.Open(QUrl(FtpFolderLink->text())); }

} // namespace cross
