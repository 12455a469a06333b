#include "PictureImportForm.h"

#include "CrossSettingsFile.h"
#include "FormPlacement.h"
#include "PictureExport.h"
#include "Prompts.h"
#include "WholeSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cross {

namespace {

// The board as the preview shows it: cells as large as fit, with thin lines between them when the
// cells are large enough to tell apart.
QPixmap BoardPicture(const TMainBoard& board, const TPalette& palette, int side) {
    const int longer = std::max({board.Width(), board.Height(), 1});
    const int cell = std::max(1, side / longer);
    QImage image = RenderPicture(board, palette, cell);
    if (cell >= 6) {
        QPainter painter(&image);
        painter.setPen(QColor(0x80, 0x80, 0x80)); // apart from white, black and the palette's silver
        for (int x = 1; x < board.Width(); ++x)
            painter.drawLine(x * cell, 0, x * cell, image.height() - 1);
        for (int y = 1; y < board.Height(); ++y)
            painter.drawLine(0, y * cell, image.width() - 1, y * cell);
    }
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

} // namespace

TPictureImportForm::TPictureImportForm(QImage image, const QString& fileName, const TPalette& palette, TPictureKind kind,
                                       TDialogContext context, QWidget* parent)
    : QDialog(parent), Image_(std::move(image)), Palette_(palette), Context_(std::move(context)) {
    setObjectName(QStringLiteral("PictureImportForm"));
    setWindowTitle(QStringLiteral("Импорт рисунка"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Averaging reads the pixels as ARGB32: converted once here, not at every move of a control.
    Image_ = Image_.convertToFormat(QImage::Format_ARGB32);
    CreateControls();
    SourceLabel->setText(QStringLiteral("%1 (%2 x %3 точек)")
                             .arg(QFileInfo(fileName).fileName())
                             .arg(Image_.width())
                             .arg(Image_.height()));
    ImagePreview->setPixmap(QPixmap::fromImage(
        Image_.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));

    const QSize proposed = ProposedBoardSize(Image_.size());
    {
        const QSignalBlocker blockX(SizeX), blockY(SizeY), blockKind(OrdinaryKind), blockColoured(ColouredKind);
        SizeX->setValue(proposed.width());
        SizeY->setValue(proposed.height());
        (kind == TPictureKind::Coloured ? ColouredKind : OrdinaryKind)->setChecked(true);
    }
    RestoreStorage();
    Threshold->setEnabled(Kind() == TPictureKind::Ordinary);
    UpdateBoard();
}

void TPictureImportForm::CreateControls() {
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    SourceLabel = new QLabel;
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    root->addWidget(SourceLabel);

    auto* controls = new QHBoxLayout;
    root->addLayout(controls);

    auto* sizeGroup = new QGroupBox(QStringLiteral("Размер поля"));
    auto* sizeForm = new QFormLayout(sizeGroup);
    SizeX = new TWholeSpinBox;
    SizeX->setObjectName(QStringLiteral("SizeX"));
    SizeX->SetBounds(MinPictureSide, MaxPictureSide);
    SizeY = new TWholeSpinBox;
    SizeY->setObjectName(QStringLiteral("SizeY"));
    SizeY->SetBounds(MinPictureSide, MaxPictureSide);
    KeepAspect = new QCheckBox(QStringLiteral("Сохранять пропорции"));
    KeepAspect->setObjectName(QStringLiteral("KeepAspect"));
    KeepAspect->setChecked(true);
    auto labelled = [sizeForm](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        sizeForm->addRow(label, field);
    };
    labelled(QStringLiteral("по &горизонтали"), SizeX);
    labelled(QStringLiteral("по &вертикали"), SizeY);
    sizeForm->addRow(KeepAspect);
    controls->addWidget(sizeGroup);

    auto* kindGroup = new QGroupBox(QStringLiteral("Вид кроссворда"));
    auto* kindLayout = new QGridLayout(kindGroup);
    OrdinaryKind = new QRadioButton(QStringLiteral("&Обычный"));
    OrdinaryKind->setObjectName(QStringLiteral("OrdinaryKind"));
    ColouredKind = new QRadioButton(QStringLiteral("&Цветной"));
    ColouredKind->setObjectName(QStringLiteral("ColouredKind"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(OrdinaryKind);
    kinds->addButton(ColouredKind);
    Threshold = new QSlider(Qt::Horizontal);
    Threshold->setObjectName(QStringLiteral("Threshold"));
    Threshold->setRange(MinThreshold, MaxThreshold);
    Threshold->setValue(DefaultThreshold);
    Threshold->setPageStep(16);
    Threshold->setMinimumWidth(160);
    Threshold->setToolTip(QStringLiteral("Клетка закрашивается, если она темнее порога"));
    ThresholdValue = new QLabel;
    ThresholdValue->setObjectName(QStringLiteral("ThresholdValue"));
    ThresholdValue->setMinimumWidth(ThresholdValue->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    auto* thresholdLabel = new QLabel(QStringLiteral("&Порог"));
    thresholdLabel->setBuddy(Threshold);
    kindLayout->addWidget(OrdinaryKind, 0, 0, 1, 3);
    kindLayout->addWidget(thresholdLabel, 1, 0);
    kindLayout->addWidget(Threshold, 1, 1);
    kindLayout->addWidget(ThresholdValue, 1, 2);
    kindLayout->addWidget(ColouredKind, 2, 0, 1, 3);
    controls->addWidget(kindGroup);

    auto* previews = new QHBoxLayout;
    root->addLayout(previews);
    auto preview = [previews](const QString& caption, const QString& name) {
        auto* group = new QGroupBox(caption);
        auto* layout = new QVBoxLayout(group);
        auto* label = new QLabel;
        label->setObjectName(name);
        label->setFixedSize(PreviewSide, PreviewSide);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        previews->addWidget(group);
        return label;
    };
    ImagePreview = preview(QStringLiteral("Рисунок"), QStringLiteral("ImagePreview"));
    BoardPreview = preview(QStringLiteral("Кроссворд"), QStringLiteral("BoardPreview"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK"));
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Отмена")); // a window of this program's own speaks Russian
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    root->addLayout(buttons);

    connect(SizeX, &QSpinBox::valueChanged, this, &TPictureImportForm::WidthChanged);
    connect(SizeY, &QSpinBox::valueChanged, this, &TPictureImportForm::HeightChanged);
    connect(KeepAspect, &QCheckBox::clicked, this, &TPictureImportForm::KeepAspectClicked);
    connect(Threshold, &QSlider::valueChanged, this, [this] { UpdateBoard(); });
    connect(OrdinaryKind, &QRadioButton::toggled, this, [this](bool ordinary) {
        Threshold->setEnabled(ordinary);
        UpdateBoard();
    });
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TPictureKind TPictureImportForm::Kind() const {
    return ColouredKind->isChecked() ? TPictureKind::Coloured : TPictureKind::Ordinary;
}

void TPictureImportForm::WidthChanged(int width) {
    if (Syncing_)
        return;
    if (KeepAspect->isChecked()) {
        Syncing_ = true;
        SizeY->setValue(KeptAspectSide(width, Image_.width(), Image_.height()));
        Syncing_ = false;
    }
    UpdateBoard();
}

void TPictureImportForm::HeightChanged(int height) {
    if (Syncing_)
        return;
    if (KeepAspect->isChecked()) {
        Syncing_ = true;
        SizeX->setValue(KeptAspectSide(height, Image_.height(), Image_.width()));
        Syncing_ = false;
    }
    UpdateBoard();
}

void TPictureImportForm::KeepAspectClicked(bool on) {
    // Ticked again: the height follows the width as it stands.
    if (on)
        WidthChanged(SizeX->value());
}

void TPictureImportForm::UpdateBoard() {
    const int width = SizeX->value();
    const int height = SizeY->value();
    if (Averages_.Width != width || Averages_.Height != height)
        Averages_ = AverageCells(Image_, width, height);
    Board_ = Kind() == TPictureKind::Coloured ? PaletteBoard(Averages_, Palette_) : ThresholdBoard(Averages_, Threshold->value());
    ThresholdValue->setText(QString::number(Threshold->value()));
    BoardPreview->setPixmap(BoardPicture(Board_, Palette_, PreviewSide));
}

void TPictureImportForm::RestoreStorage() {
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    bool known = false;
    const int threshold = settings.value(QStringLiteral("Threshold")).toInt(&known);
    if (known) {
        const QSignalBlocker block(Threshold);
        Threshold->setValue(std::clamp(threshold, MinThreshold, MaxThreshold));
    }
    const int keep = settings.value(QStringLiteral("KeepAspect")).toInt(&known);
    if (known)
        KeepAspect->setChecked(keep != 0);
    settings.endGroup();
    adjustSize();
    RestoreDialogPosition(*this, settings, StorageGroup(), Context_.Owner);
}

void TPictureImportForm::SaveStorage() {
    // A convenience, like the other windows' placement: no error box when it cannot be kept.
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    settings.setValue(QStringLiteral("Threshold"), Threshold->value());
    settings.setValue(QStringLiteral("KeepAspect"), KeepAspect->isChecked() ? 1 : 0);
    settings.endGroup();
    SaveDialogPosition(*this, settings, StorageGroup());
}

void TPictureImportForm::done(int result) {
    SaveStorage();
    QDialog::done(result);
}

std::optional<TImportedPicture> ImportPicture(const QString& path, const TPalette& palette, TPictureKind kind,
                                              const TDialogContext& context, QWidget* parent) {
    TPictureImportForm form(ReadPictureFile(path), path, palette, kind, context, parent);
    if (context.Prompts.RunDialog(form) != QDialog::Accepted)
        return std::nullopt;
    return form.Chosen();
}

} // namespace cross
