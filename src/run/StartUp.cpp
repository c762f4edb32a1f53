/*
 * Starts and stops the table client. MainForm_Form_Load refuses a second instance, wires the
 * timers, socket signals and window events to their handlers, sizes the window, resets state,
 * applies the command line, builds the log-in packet and connects, then listens for lobby
 * messages. The order matters: the lobby caption is read before the instance check so the lobby
 * can be restored, and SizeWindow runs before ApplyCommandLine because the location label's font
 * depends on ScaleX. Resize and Unload handle minimizing, restoring and closing the window.
 */
#include "run/StartUp.h"
#include "wire/CommandLine.h"
#include "wire/LobbyWindowLink.h"
#include "run/LobbyMessages.h"
#include "run/TableEvents.h"
#include "wire/LoginPacket.h"
#include "wire/PacketTransport.h"
#include "wire/Proxy.h"
#include "run/Reconnect.h"
#include "run/Scheduler.h"
#include "run/TableClosedNotice.h"
#include "wire/ServerConnection.h"
#include "platform/CaptureControl.h"
#include "shared/Client.h"
#include "video/VideoWindow.h"
#include "results/HeroWindow.h"
#include "results/InformationWindow.h"
#include "results/ScoreWindow.h"
#include "table/DesignPictures.h"
#include "table/MainForm.h"
#include "table/ResourceIds.h"
#include "table/SideWindows.h"
#include "table/TableControls.h"
#include "table/TableLayout.h"
#include "table/Sound.h"
#include "window/ExitDialog.h"
#include "window/PhraseWindow.h"
#include "window/SkinFrame.h"
#include "window/SoundSettingsDialog.h"
#include "window/TalkWindow.h"
#include "table/Ticker.h"

namespace {
const QString kWarningTitle = QStringLiteral("警告");
const QString kTableCaption = QStringLiteral("Dravik麻将");
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
// The factor used on both axes when the screen is smaller than the design size in either
// dimension.
constexpr double kSmallScale = 0.78125;

// End is [[noreturn]], so nothing after a call to Refuse runs.
[[noreturn]] void Refuse(Client& c, const QString& text) {
    c.platform.dialogs->MsgBox(text, Dialogs::OkOnly, kWarningTitle);
    c.End(text);
}

// The window fills a screen up to the table's size; a larger screen gets the
// skinned frame around a table of exactly the design size.
void SizeWindow(Client& c) {
    MainForm& f = *c.mainForm;
    const QSize screen = c.platform.screenSize;
    int windowHeight = screen.height(), surfaceTop = 0, surfaceHeight = screen.height();
    if (screen.height() > kDesignHeight) {
        // Integer division gives 796, and the surface gets 796 - 28 = 768 rows starting 20 down,
        // exactly the design height.
        windowHeight = 11940 / 15;
        // The frame is painted for the size the window has at that moment.
        f.resize(f.width(), windowHeight);
        PaintSkinFrame(c);
        surfaceHeight = windowHeight - 420 / 15;
        surfaceTop = 300 / 15;
    }
    int windowWidth = screen.width(), surfaceLeft = 0, surfaceWidth = screen.width();
    if (screen.width() > kDesignWidth) {
        // 15600 / 15 is 1040, and less 16 that leaves the design width of 1024, inset 8 from the
        // left. The resize uses windowHeight, which is still the screen height when the height
        // branch was skipped.
        windowWidth = 15600 / 15;
        f.resize(windowWidth, windowHeight);
        PaintSkinFrame(c);
        surfaceWidth = windowWidth - 240 / 15;
        surfaceLeft = 120 / 15;
    }
    f.setGeometry(0, 0, windowWidth, windowHeight);
    f.Pic1->setGeometry(surfaceLeft, surfaceTop, surfaceWidth, surfaceHeight);
    f.scene.setSceneRect(0, 0, surfaceWidth, surfaceHeight);

    // Both axes must reach the design size. For example, 1280×720 gets the framed width but is
    // drawn as the small table at 0.78125 on both axes.
    const bool fullSize = screen.width() >= kDesignWidth && screen.height() >= kDesignHeight;
    c.table.ScaleX = fullSize ? 1.0 : kSmallScale;
    c.table.ScaleY = fullSize ? 1.0 : kSmallScale;
    if (fullSize) return;
    f.Pic1->SetPicture(LazyDesignPicture(DesignPictureId::SmallTable));
    f.Pic1->lower();
    f.Host->Move(6, 200);
    f.Zhuang->Move(45, 200);
    for (auto* line : f.Sysmsg) {
        QFont font = line->font();
        font.setPointSize(8);
        line->setFont(font);
    }
}

void SetStartValues(Client& c) {
    // Replaces the whole scheduler state with a value-initialized one, dropping every job flag and
    // tick counter left from before.
    c.scheduler = SchedulerState{};
    c.window.BannerFailed = false;
    c.window.ChatAllowed = true;
    c.window.ResultPending = false;
    c.connection.LoginPending = false;
    c.connection.AutoPlayRequested = false;
    c.sound.MusicOn = c.sound.SystemSoundOn = c.sound.EffectSoundOn = true;
    c.table.TableCleared = false;
    c.table.ChatBlinkCount = 0;
    c.table.PlayerCount = 0;
    c.table.HandStarted = 0;
    c.table.HandNumber = 0;
    // -1 means no tile: BlinkJob only touches images at index 0 or above.
    c.table.LastDiscardImage = -1;
    c.table.PrevBlinkImage = -1;
}

void StartSound(Client& c) {
    // The sound paths are set even with effects off. The device is opened only when effects are
    // on.
    InitSoundPaths(c);
    if (!c.sound.EffectSoundOn) return;
    InitDirectSound(c);
    StopSound(c);
    PlaySoundFile(c, c.sound.WavePath[1], true);
    SetSoundVolume(c, 3000);
}

// A field that is absent leaves the earlier value in place. Field 2, the password, is not stored
// here.
void ApplyCommandLine(Client& c, const CommandLine& line) {
    ConnectionState& k = c.connection;
    c.table.SpectatorMode = line.SpectatorMode;
    const auto text = [&](int number, QString& into) {
        if (const QString* field = line.Field(number)) into = *field;
    };
    text(1, k.UserName);
    c.seatInfo[0].Account = k.UserName;
    text(3, k.ServerAddr.HostName);
    // toUInt gives 0 for text that is not a number, and the cast keeps only the low 16 bits of a
    // larger value.
    if (const QString* port = line.Field(4)) k.ServerAddr.Port = static_cast<uint16_t>(port->toUInt());
    if (const QString* location = line.Field(5)) {
        LabelControl& label = *c.mainForm->Location;
        if (c.table.ScaleX < 1) label.SetFontSize(10);
        // The shrink works from the current size. For example, on a small screen a 12-character
        // location goes from 10 to 8 points.
        if (location->size() > 10) label.SetFontSize(label.Font().pointSizeF() - 2);
        k.LocationText = *location;
        label.SetCaption(*location);
        if (line.SpectatorMode) c.playerInfo[0].UserId = line.WatchedTail.trimmed().toDouble();
    }
    if (const QString* type = line.Field(6)) k.ProxyType = static_cast<int16_t>(type->toInt());
    text(7, k.ProxyAddr.HostName);
    if (const QString* port = line.Field(8)) k.ProxyAddr.Port = static_cast<uint16_t>(port->toUInt());
    if (const QString* user = line.Field(9)) {
        k.ProxyAuth.User = *user;
        // The length is kept in 8 bits, so a name longer than 255 characters wraps.
        k.ProxyAuth.UserLen = static_cast<uint8_t>(user->size());
    }
    if (const QString* password = line.Field(10)) {
        k.ProxyAuth.Password = *password;
        k.ProxyAuth.PasswordLen = static_cast<uint8_t>(password->size());
    }
    k.AutoPlayRequested = line.AutoPlayRequested();
    text(12, k.LobbyCaption);
    text(13, k.WindowCaption);
}

}  // namespace

void MainForm_Form_Load(Client& c) {
    // The lobby is looked up by the caption the command line gives, so the
    // line is split before the first look-up; an empty line names no lobby.
    const CommandLine line = SplitCommandLine(c.platform.commandLine);
    c.connection.LobbyCaption = line.LobbyCaption();
    // The lobby is brought back only when the line named one. End then stops the program.
    if (c.platform.anotherInstanceRunning()) {
        c.platform.dialogs->MsgBox(QStringLiteral("Dravik麻将游戏已经运行！"), Dialogs::OkOnly, kWarningTitle);
        if (!line.Empty) RestoreLobbyWindow(c);
        c.End(QStringLiteral("another table client is running"));
    }

    MainForm& f = *c.mainForm;
    f.OnResize = [&c] { MainForm_Form_Resize(c); };
    f.OnUnload = [&c] { MainForm_Form_Unload(c); };
    c.TimerBong.OnTick([&c] { MainForm_TimerBong_Timer(c); });
    c.TimerKeepAlive.OnTick([&c] { MainForm_TimerKeepAlive_Timer(c); });
    c.TimerProxyWait.OnTick([&c] { TimerProxyWait_Timer(c); });
    QObject::connect(&c.Winsock1, &TcpLink::Connected, [&c] { MainForm_Winsock1_Connect(c); });
    QObject::connect(&c.Winsock1, &TcpLink::DataArrival, [&c] { MainForm_Winsock1_DataArrival(c); });
    QObject::connect(&c.Winsock1, &TcpLink::PeerClosed, [&c] { MainForm_Winsock1_Close(c); });

    // Through this point the program has given only one reason to stop: another instance running.
    if (!line.Empty) RestoreLobbyWindow(c);
    c.window.StartButtonOn = true;
    c.table.AutoPlay = false;
    c.table.TurnSeconds = 8;
    c.window.ChromeNormal = true;

    SizeWindow(c);
    SetStartValues(c);
    StartSound(c);
    InitResourceIds(c);
    InitTableLayout(c);

    // A launch without a lobby, or with a bad field, ends here, after the window and sound are set
    // up but before any connection is made.
    if (line.Empty) Refuse(c, QStringLiteral("本游戏需从游戏大厅中启动！"));
    if (const auto bad = FindBadField(line)) Refuse(c, QStringLiteral("命令行参数错误：") + *bad);
    ApplyCommandLine(c, line);
    c.transport.LinkReady = true;

    c.P2PSocket1.RelayHost = c.connection.ServerAddr.HostName;
    c.P2PSocket1.RelayPort = 8888;
    c.P2PSocket1.PeerCount = 3;
    c.P2PSocket1.PeerLogin(c.seatInfo[0].Account);
    c.P2PSocket1.Visible = false;

    f.Sysmsg[0]->clear();
    f.Sysmsg[0]->addItem(QStringLiteral("正在连接服务器..."));
    // The scheduler tick stays off at this point and is not turned on anywhere in this function.
    c.TimerBong.SetEnabled(false);
    c.transport.LinkReady = true;

    // The password goes into the log-in packet and nowhere else.
    c.connection.LoginPacket = BuildLoginPacket(c.connection.UserName, line.Field(2) ? *line.Field(2) : QString());
    // The packet must exist before ConnectToServer, since a reconnect resends this same packet.
    ConnectToServer(c);
    f.show();

    // Auto-play renames the window from field 13 and shortens turns to 2 seconds. Otherwise the
    // lobby caption from the line is replaced by a fixed one, which later lobby look-ups use.
    if (c.connection.AutoPlayRequested) {
        f.setWindowTitle(c.connection.WindowCaption);
        c.table.TurnSeconds = 2;
        c.table.AutoPlay = true;
    } else {
        c.connection.LobbyCaption = QStringLiteral("Jokro山庄");
    }
    InitTableControls(c);
    ConnectTableEvents(c);
    c.seatInfo[0].SeatBit = 0;
    c.connection.Reconnected = false;
    c.table.MustLeaveTable = false;
    if (c.table.SpectatorMode) c.table.HandNumber = 0;

    // Listen uses the window title, which auto-play may just have changed. If it fails, a warning
    // is the only effect, and the table runs without lobby messages.
    QObject::connect(c.platform.lobby.get(), &LobbyLink::MessageReceived,
                     [&c](uint32_t msg, uint32_t wParam, uint32_t lParam) { MainFormWndProc(c, msg, wParam, lParam); });
    if (!c.platform.lobby->Listen(f.windowTitle()))
        qWarning("the table window cannot be reached under \"%s\"", qPrintable(f.windowTitle()));
}

void MainForm_Form_Resize(Client& c) {
    MainForm& f = *c.mainForm;
    // When the window is minimized, any open video window (zoom 0 to 3) is unloaded.
    if (f.IsMinimized()) {
        for (int z = 0; z <= 3; ++z)
            if (VideoWindowShown(c, z)) UnloadVideoWindow(c, z);
        return;
    }
    BringTableToFront(c);
    // Restoring the window ends boss-key mode and gives back the turn length: 1 second with
    // auto-play, otherwise 8.
    if (c.window.BossKey) {
        c.table.TurnSeconds = c.table.AutoPlay ? 1 : 8;
        c.window.BossKey = false;
    }
    // What the user types next belongs in the chat line.
    f.Chat->setFocus();
    MinimizeLobbyWindow(c);
    // TurnCountdown counts timeouts toward the auto-play key press, so a user who has returned
    // starts from zero.
    c.table.TimeoutStreak = 0;
}

void MainForm_Form_Unload(Client& c) {
    // Listening stops first, so no lobby message reaches a table that is being torn down.
    c.platform.lobby->StopListening();
    if (c.sound.MusicOn) StopMusic(c);
    if (c.sound.EffectSoundOn) StopSound(c);
    c.P2PSocket1.CloseAll();
    if (c.video.CaptureOn) {
        c.mainForm->vcap1->StopCapture();
        c.mainForm->vcap1->CloseCapture();
    }
    // The table window's own close is its unload; every other window goes too.
    for (int z = 0; z <= 3; ++z) UnloadVideoWindow(c, z);
    // UnloadWindow hides each window and defers its deletion, so a window whose own handler is
    // running is not deleted under it.
    UnloadWindow(c.frmExit);
    UnloadWindow(c.frmOtherExit);
    UnloadWindow(c.frmReconnect);
    UnloadWindow(c.hero);
    UnloadWindow(c.huifu);
    UnloadWindow(c.information);
    UnloadWindow(c.score);
    UnloadWindow(c.talk);
    UnloadWindow(c.vosSet);
    c.End(QStringLiteral("the table window was closed"));
}
