#pragma once
// TBusyAnimation: a small looping picture that shows a search or a copy is under way. The frames
// are drawn once at creation; a timer steps through them while the animation runs.

#include <QLabel>
#include <QPixmap>

#include <vector>

class QTimer;

namespace cross {

class TBusyAnimation : public QLabel {
    Q_OBJECT
public:
    enum class TScene {
        FindFile, // a magnifier searching over a folder
        FileCopy, // a sheet flying from one folder to another
    };

    explicit TBusyAnimation(TScene scene, QWidget* parent = nullptr);

    void Start();
    // Back to the first frame.
    void Stop();
    bool IsRunning() const;
    int Frame() const { return Frame_; }
    int FrameCount() const { return int(Frames_.size()); }

private:
    void Show(int frame);

    std::vector<QPixmap> Frames_;
    QTimer* Timer_ = nullptr;
    int Frame_ = 0;
};

} // namespace cross
