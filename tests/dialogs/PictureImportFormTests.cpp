// The picture import window: the size with its kept aspect, the kind, the threshold's live preview,
// and what OK hands back; driven through the real controls, offscreen.

#include "BoardText.h"
#include "CellCodes.h"
#include "CrossError.h"
#include "CrossSettingsFile.h"
#include "PictureImportForm.h"
#include "PuzzleState.h"
#include "ScriptedPrompts.h"
#include "WholeSpinBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using cross::TPictureImportForm;
using cross::TPictureKind;

const cross::TPalette kPalette = cross::PaletteOf(cross::DefaultCellColours());

// A grey ramp from black on the left to white on the right, red in the top rows' middle: a
// picture whose board depends on every control.
QImage Ramp(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grey = x * 255 / (width - 1);
            image.setPixel(x, y, y < height / 4 && x > width / 3 && x < 2 * width / 3 ? qRgb(255, 0, 0)
                                                                                       : qRgb(grey, grey, grey));
        }
    return image;
}

// A click on the button's mark, where a user clicks a radio button or a check box.
void ClickMark(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void TypeAndLeave(cross::TWholeSpinBox* box, int value) {
    box->findChild<QLineEdit*>()->setText(QString::number(value));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

class PictureImportFormTest : public ::testing::Test {
protected:
    cross::TDialogContext Context() {
        return cross::TDialogContext{cross::TProgramHome{Home.path()}, Prompts, nullptr,
                                     [](const std::function<void()>& action) {
                                         action();
                                         return true;
                                     },
                                     [](const std::string&) {}};
    }
    std::unique_ptr<TPictureImportForm> Open(const QImage& image, TPictureKind kind = TPictureKind::Ordinary) {
        auto form = std::make_unique<TPictureImportForm>(image, QStringLiteral("/somewhere/ramp.png"), kPalette, kind,
                                                         Context());
        // Shown, so that clicks land where a user's would.
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // What the plain conversion gives for the window's controls as they stand.
    static cross::TMainBoard Expected(const QImage& image, const TPictureImportForm& form) {
        cross::TPictureConversion how;
        how.Width = form.SizeX->value();
        how.Height = form.SizeY->value();
        how.Kind = form.Kind();
        how.Threshold = form.Threshold->value();
        how.Palette = kPalette;
        return cross::PictureToBoard(image, how);
    }
    // The colour the board preview shows at the middle of cell (x, y).
    static QRgb PreviewAt(const TPictureImportForm& form, int x, int y) {
        const QImage shown = form.BoardPreview->pixmap().toImage();
        const int cell = shown.width() / form.SizeX->value();
        return shown.pixel(x * cell + cell / 2, y * cell + cell / 2) & 0xFFFFFF;
    }

    QTemporaryDir Home;
    cross::test::ScriptedPrompts Prompts;
};

TEST_F(PictureImportFormTest, OpensWithTheProposedSizeAndTheAspectKept) {
    const QImage image = Ramp(200, 100);
    auto form = Open(image);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Импорт рисунка"));
    EXPECT_EQ(form->SourceLabel->text(), QStringLiteral("ramp.png (200 x 100 точек)"));
    EXPECT_EQ(form->SizeX->value(), 50);
    EXPECT_EQ(form->SizeY->value(), 25);
    EXPECT_TRUE(form->KeepAspect->isChecked());
    EXPECT_TRUE(form->OrdinaryKind->isChecked());
    EXPECT_EQ(form->Threshold->value(), cross::DefaultThreshold);
    EXPECT_EQ(form->Board(), Expected(image, *form));
    EXPECT_EQ(form->Board().Width(), 50);
}

TEST_F(PictureImportFormTest, EachSideFollowsTheOtherWhileTheAspectIsKept) {
    const QImage image = Ramp(200, 100);
    auto form = Open(image);
    struct Step {
        const char* What;
        std::function<void()> Do;
        int Width;
        int Height;
    };
    const Step steps[] = {
        {"width typed", [&] { TypeAndLeave(form->SizeX, 40); }, 40, 20},
        {"height typed", [&] { TypeAndLeave(form->SizeY, 7); }, 14, 7},
        {"past the limit: the other side stays in it", [&] { TypeAndLeave(form->SizeY, 400); }, 500, 400},
        {"aspect off", [&] { ClickMark(form->KeepAspect); }, 500, 400},
        {"width alone", [&] { TypeAndLeave(form->SizeX, 30); }, 30, 400},
        {"height alone", [&] { TypeAndLeave(form->SizeY, 3); }, 30, 3},
        {"aspect on again: the height follows the width", [&] { ClickMark(form->KeepAspect); }, 30, 15},
        {"below the smallest side", [&] { TypeAndLeave(form->SizeX, 1); }, 2, 2},
    };
    for (const Step& step : steps) {
        step.Do();
        EXPECT_EQ(form->SizeX->value(), step.Width) << step.What;
        EXPECT_EQ(form->SizeY->value(), step.Height) << step.What;
        EXPECT_EQ(form->Board().Width(), step.Width) << step.What;
        EXPECT_EQ(form->Board().Height(), step.Height) << step.What;
        EXPECT_EQ(form->Board(), Expected(image, *form)) << step.What;
    }
}

TEST_F(PictureImportFormTest, MovingTheThresholdRedrawsTheBoardAndItsPreview) {
    const QImage image = Ramp(256, 4);
    auto form = Open(image);
    TypeAndLeave(form->SizeX, 8);
    ASSERT_EQ(form->SizeY->value(), 2); // 8 * 4 / 256, brought up to the smallest side
    int lastInk = -1;
    for (int threshold : {cross::MinThreshold, 60, 128, 200, cross::MaxThreshold}) {
        form->Threshold->setValue(threshold);
        EXPECT_EQ(form->ThresholdValue->text(), QString::number(threshold));
        EXPECT_EQ(form->Board(), Expected(image, *form)) << threshold;
        // Bottom row: the ramp alone. More of it is ink as the threshold rises.
        int ink = 0;
        for (int x = 0; x < 8; ++x) {
            const bool filled = form->Board().GetCell(x, 1) == cross::CellFilled;
            ink += filled;
            EXPECT_EQ(PreviewAt(*form, x, 1), filled ? 0x000000u : 0xFFFFFFu) << threshold << " cell " << x;
        }
        EXPECT_GT(ink, lastInk) << threshold;
        lastInk = ink;
    }
    EXPECT_EQ(lastInk, 8);
}

TEST_F(PictureImportFormTest, ColouredKindTakesPaletteColoursAndNeedsNoThreshold) {
    const QImage image = Ramp(256, 4);
    auto form = Open(image);
    TypeAndLeave(form->SizeX, 8);
    ClickMark(form->ColouredKind);
    EXPECT_EQ(form->Kind(), TPictureKind::Coloured);
    EXPECT_FALSE(form->Threshold->isEnabled());
    EXPECT_EQ(form->Board(), Expected(image, *form));
    // Top row: grey, grey, grey, red, red, grey... the middle cells are red (colour 2); the ramp's
    // black end is colour 1, its white end blank.
    EXPECT_EQ(form->Board().GetCell(3, 0), cross::CellColour1 + 1);
    EXPECT_EQ(form->Board().GetCell(0, 1), cross::CellColour1);
    EXPECT_EQ(form->Board().GetCell(7, 1), cross::CellUnmarked);
    EXPECT_EQ(PreviewAt(*form, 3, 0), 0xFF0000u);
    EXPECT_EQ(PreviewAt(*form, 0, 1), 0x000000u);
    EXPECT_EQ(PreviewAt(*form, 7, 1), 0xFFFFFFu);

    // Moving the threshold meanwhile changes nothing; back to ordinary it counts again.
    const cross::TMainBoard coloured = form->Board();
    form->Threshold->setValue(10);
    EXPECT_EQ(form->Board(), coloured);
    ClickMark(form->OrdinaryKind);
    EXPECT_TRUE(form->Threshold->isEnabled());
    EXPECT_EQ(form->Board(), Expected(image, *form));
}

TEST_F(PictureImportFormTest, OpensInTheKindItIsGiven) {
    auto form = Open(Ramp(20, 20), TPictureKind::Coloured);
    EXPECT_TRUE(form->ColouredKind->isChecked());
    EXPECT_FALSE(form->Threshold->isEnabled());
    EXPECT_TRUE(cross::IsInkCode(form->Board().GetCell(0, 10)));
    EXPECT_EQ(form->Board().GetCell(0, 10), cross::CellColour1);
}

TEST_F(PictureImportFormTest, RemembersTheThresholdAndTheAspectSwitch) {
    {
        auto form = Open(Ramp(20, 20));
        form->Threshold->setValue(77);
        ClickMark(form->KeepAspect);
        QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    }
    auto again = Open(Ramp(20, 20));
    EXPECT_EQ(again->Threshold->value(), 77);
    EXPECT_FALSE(again->KeepAspect->isChecked());
    EXPECT_EQ(again->Board(), Expected(Ramp(20, 20), *again));
}

class ImportPictureTest : public PictureImportFormTest {
protected:
    QString WritePicture(const QImage& image) {
        const QString path = Home.filePath(QStringLiteral("ramp.png"));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(ImportPictureTest, OkGivesTheBoardAndTheKindChosen) {
    const QImage image = Ramp(64, 32);
    const QString path = WritePicture(image);
    cross::TMainBoard shown(0, 0);
    Prompts.DialogScripts.push_back([&shown](QDialog& dialog) {
        auto& form = dynamic_cast<TPictureImportForm&>(dialog);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        TypeAndLeave(form.SizeX, 16);
        ClickMark(form.ColouredKind);
        shown = form.Board();
        QTest::mouseClick(form.OkBtn, Qt::LeftButton);
        return dialog.result();
    });
    const auto imported = cross::ImportPicture(path, kPalette, TPictureKind::Ordinary, Context());
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->Kind, TPictureKind::Coloured);
    EXPECT_EQ(imported->Board.Width(), 16);
    EXPECT_EQ(imported->Board.Height(), 8);
    EXPECT_EQ(imported->Board, shown);
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Импорт рисунка"));
}

TEST_F(ImportPictureTest, CancelGivesNothing) {
    const QString path = WritePicture(Ramp(64, 32));
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        // The window is the program's own addition: its buttons are Russian, unlike the standard "Cancel".
        EXPECT_EQ(dynamic_cast<TPictureImportForm&>(dialog).CancelBtn->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(dynamic_cast<TPictureImportForm&>(dialog).CancelBtn, Qt::LeftButton);
        return dialog.result();
    });
    EXPECT_FALSE(cross::ImportPicture(path, kPalette, TPictureKind::Ordinary, Context()));
}

TEST_F(ImportPictureTest, AFileThatIsNoPictureIsRefusedBeforeTheWindowOpens) {
    const QString path = Home.filePath(QStringLiteral("notes.png"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    try {
        cross::ImportPicture(path, kPalette, TPictureKind::Ordinary, Context());
        ADD_FAILURE() << "no error";
    } catch (const cross::CrossError& error) {
        EXPECT_NE(std::string(error.what()).find("«" + path.toStdString() + "»"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(Prompts.Asked.empty());
}

} // namespace
