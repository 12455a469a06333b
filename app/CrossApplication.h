#pragma once
// The application object. An exception that escapes an event handler is shown in the error box here,
// as a last line; the window's own handlers catch theirs first.

#include <QApplication>

namespace cross {

class TCrossApplication : public QApplication {
public:
    TCrossApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace cross
