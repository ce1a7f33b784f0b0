// Test helper: the main window fixture.
#include "mainwindowfixture.h"

#include "codes.h"
#include "fmain.h"
#include "ltranslation.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QSignalSpy>

// The language is installed before the window exists, so its captions are built in it, and the
// connect timer is stopped so that no connection starts by itself.
MainWindowFixture::MainWindowFixture(bool chinese)
{
    fx4::i18n::Install(chinese ? fx4::i18n::LLanguage::TraditionalChinese : fx4::i18n::LLanguage::English);
    window = std::make_unique<TfmMain>();
    window->StartConnectTimer().stop();
    // Messages and questions land in the lists instead of dialogs; each question is answered by
    // the current `answer`, which says no unless a test replaces it.
    window->SetMessageSink([this](const QString &m) { messages.append(m); });
    window->SetQuestionSink([this](const QString &q) {
        questions.append(q);
        return answer(q);
    });
    // An empty port list keeps the session from seeing the machine's real serial ports.
    window->Session().SetSystemPortSource([] { return QStringList(); });
    window->Session().SetEnterProgramFolder(false);
    window->CreateSecondaryWindows();
    window->ApplyLanguage();
}

MainWindowFixture::~MainWindowFixture()
{
    window->close();
    window.reset();
    // Traditional Chinese is restored whichever language this fixture chose, so the next test
    // starts from it.
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

bool MainWindowFixture::ConnectTo(const QString &device, int ms)
{
    window->Session().SetPreferredPorts({device});
    window->show();
    // The spy exists before the click, so a modelChanged emitted during ConnectClicked is counted
    // too; WaitFor turns the event loop until one arrives or ms pass.
    QSignalSpy shown(&window->Session(), &LUnitSession::modelChanged);
    window->Session().ConnectClicked();
    return WaitFor([&] { return shown.size() >= 1; }, ms);
}

void MainWindowFixture::UseFakeLink()
{
    LUnitSession &s = window->Session();
    s.SetPreferredPorts({QStringLiteral("portA")});
    // Each link the session creates is kept in `link`; as a QPointer it turns null if the session
    // deletes it. The short release waits keep tests quick.
    s.SetLinkFactory([this](const QString &, QObject *parent) -> LLink * { return link = new FakeLink(parent); });
    LUnitSession::Timing t;
    t.releaseWaitMs = 20;
    t.releaseGraceMs = 10;
    s.SetTiming(t);
}

bool MainWindowFixture::GoOnlineFake(const QByteArray &identity)
{
    // False when no link was created. Probe and identity replies arrive through the fake link's
    // signals at once, and Clear drops the frames sent so far, so a test sees only later ones.
    window->Session().ConnectClicked();
    if (!link)
        return false;
    link->Deliver(Reply(1, fx4::code::Probe));
    link->Deliver(Reply(1, fx4::code::Identity, identity));
    link->Clear();
    return window->Session().IsOnline();
}
