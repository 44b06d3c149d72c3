#include "platform/qt/Backend.h"

#include <QApplication>
#include <QTimer>

#include "platform/qt/Peers.h"

std::unique_ptr<TPeer> QtBackend::MakePeer(TForm& form) { return MakeFormPeer(form); }
std::unique_ptr<TPeer> QtBackend::MakePeer(TLabel& label) { return MakeLabelPeer(label); }
std::unique_ptr<TPeer> QtBackend::MakePeer(TButton& button) { return MakeButtonPeer(button); }
std::unique_ptr<TPeer> QtBackend::MakePeer(TRadioGroup& group) { return MakeRadioGroupPeer(group); }
std::unique_ptr<TPeer> QtBackend::MakePeer(TMemo& memo) { return MakeMemoPeer(memo); }
std::unique_ptr<TPeer> QtBackend::MakePeer(TImage& image) { return MakeImagePeer(image); }

void QtBackend::RunMessageLoop()
{
    looping_ = true;
    QApplication::exec();
    looping_ = false;
}

// Outside the loop there is nothing to end: Run does not start it once the
// program has asked to end. Telling Qt anyway would end the next box's own
// loop instead.
void QtBackend::Terminate()
{
    if (looping_) QApplication::exit(0);
}

void QtBackend::Post(std::function<void()> task) { QTimer::singleShot(0, qApp, std::move(task)); }
