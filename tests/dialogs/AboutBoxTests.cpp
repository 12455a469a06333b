// The about box: its texts in order, the build line, and the three links.

#include "AboutBox.h"
#include "AboutContacts.h"
#include "RecordingUrlOpener.h"

#include <QEnterEvent>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using cross::TAboutBox;
using cross::test::RecordingUrlOpener;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

TEST(AboutBoxVersion, BuildLineFollowsTheVersion) {
    struct Case {
        const char* Version;
        const char* Shown;
    };
    const Case cases[] = {
        {"1.1.0.1", "Сборка 1.1.0.1"},
        {"", "Сборка "},
        {"2.3", "Сборка 2.3.0.0"},
        {"4.0.7", "Сборка 4.0.7.0"},
    };
    RecordingUrlOpener urls;
    for (const Case& c : cases) {
        TAboutBox box(urls, nullptr, cross::FourPartVersion(QString::fromUtf8(c.Version)));
        EXPECT_EQ(box.BuildLabel->text(), QString::fromUtf8(c.Shown)) << c.Version;
    }
}

TEST(AboutBoxVersion, DefaultBuildLineIsTheCompiledVersionInFourNumbers) {
    RecordingUrlOpener urls;
    TAboutBox box(urls);
    EXPECT_EQ(box.BuildLabel->text(), QStringLiteral("Сборка ") + QStringLiteral(JAPCROSS_VERSION));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Сборка \\d+\\.\\d+\\.\\d+\\.\\d+$")).match(box.BuildLabel->text()).hasMatch())
        << box.BuildLabel->text().toStdString();
}

TEST(AboutBox, ShowsItsTextsTopToBottom) {
    RecordingUrlOpener urls;
    TAboutBox box(urls, nullptr, QStringLiteral("1.1.0.1"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Об авторе"));

    const std::pair<QLabel*, QString> expected[] = {
        {box.ProductName, QStringLiteral("Rovoviva dodazuzaz")},
        {box.Version, QStringLiteral("Версия 1.0")},
        {box.BuildLabel, QStringLiteral("Сборка 1.1.0.1")},
        {box.AuthorLabel, cross::contacts::AuthorLine()},
        {box.ThanksLabel, cross::contacts::Acknowledgements()},
        {box.EMailCaption, QStringLiteral("Пишите пожелания и замечания:")},
        {box.EMailLabel, cross::contacts::EMail()},
        {box.WebSiteCaption, QStringLiteral("Поситите мой сайт:")},
        {box.WebSiteLink, cross::contacts::WebSite()},
        {box.FtpFolderCaption, QStringLiteral("Новые версии игрушки и дополнительные уровни:")},
        {box.FtpFolderLink, cross::contacts::FtpFolder()},
    };
    int previousTop = -1;
    for (const auto& [label, text] : expected) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_TRUE(label->isVisible()) << text.toStdString();
        const int top = label->mapTo(&box, QPoint(0, 0)).y();
        EXPECT_GT(top, previousTop) << text.toStdString() << " is not below the label before it";
        previousTop = top;
        // Nothing clipped: each label gets the room its text needs.
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << text.toStdString();
        }
    }
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());
    EXPECT_TRUE(box.OkBtn->isDefault());
    EXPECT_EQ(box.OkBtn->text(), QStringLiteral("OK"));
    // A fixed frame: the window cannot be resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
}

TEST(AboutBox, OkClosesWithTheOkResult) {
    RecordingUrlOpener urls;
    TAboutBox box(urls);
    box.show();
    QTest::mouseClick(box.OkBtn, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutBoxLinks, HoverUnderlinesInBlueAndLeavingRestoresNavy) {
    RecordingUrlOpener urls;
    TAboutBox box(urls);
    box.show();
    for (QLabel* link : {box.EMailLabel, box.WebSiteLink, box.FtpFolderLink}) {
        const std::string name = link->objectName().toStdString();
        EXPECT_EQ(TextColour(link), kNavy) << name;
        EXPECT_FALSE(link->font().underline()) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;

        QEnterEvent enter(QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), link->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(link, &enter);
        EXPECT_EQ(TextColour(link), kBlue) << name;
        EXPECT_TRUE(link->font().underline()) << name;
        // Only the label under the mouse changes.
        for (QLabel* other : {box.EMailLabel, box.WebSiteLink, box.FtpFolderLink})
            if (other != link) {
                EXPECT_FALSE(other->font().underline()) << other->objectName().toStdString();
            }

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_EQ(TextColour(link), kNavy) << name;
        EXPECT_FALSE(link->font().underline()) << name;
        EXPECT_EQ(link->font().family(), box.font().family()) << name;
    }
}

TEST(AboutBoxLinks, ClickOpensTheAddressAndKeepsTheBoxOpen) {
    RecordingUrlOpener urls;
    TAboutBox box(urls);
    box.show();
    QSignalSpy finished(&box, &QDialog::finished);
    QTest::mouseClick(box.EMailLabel, Qt::LeftButton);
    QTest::mouseClick(box.WebSiteLink, Qt::LeftButton);
    QTest::mouseClick(box.FtpFolderLink, Qt::LeftButton);
    EXPECT_EQ(urls.Opened, (QStringList{QStringLiteral("mailto:") + cross::contacts::EMail(), cross::contacts::WebSite(),
                                        cross::contacts::FtpFolder()}));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(finished.count(), 0);
}

TEST(AboutBoxLinks, RightClickAndPlainLabelsOpenNothing) {
    RecordingUrlOpener urls;
    TAboutBox box(urls);
    box.show();
    QTest::mouseClick(box.WebSiteLink, Qt::RightButton);
    QTest::mouseClick(box.WebSiteCaption, Qt::LeftButton);
    QTest::mouseClick(box.ProductName, Qt::LeftButton);
    EXPECT_TRUE(urls.Opened.isEmpty()) << urls.Opened.join(QLatin1Char(' ')).toStdString();
}

} // namespace
