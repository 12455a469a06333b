#pragma once
// The application object. An exception that escapes an event handler is shown in the error box here,
// as a last line; the window's own handlers catch theirs first. It also reads the keys of layouts
// whose letters are not Latin by their place (LatinKeys.h).

#include <QApplication>

#include <memory>

namespace cross {

class TLatinKeyFilter;

class TCrossApplication : public QApplication {
public:
    TCrossApplication(int& argc, char** argv);
    ~TCrossApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<TLatinKeyFilter> LatinKeys_;
};

} // namespace cross
