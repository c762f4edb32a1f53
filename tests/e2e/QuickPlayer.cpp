/*
 * A scripted player on its own socket. Once connected it sends a log-in for its account. Read then
 * gathers bytes and splits them into whole packets. The SeatName packet that carries its own
 * account sets its seat bit, and every later packet for that seat goes to Answer. Answer remembers
 * the drawn tile, discards it at the next prompt or passes a claim, and becomes ready when a hand
 * ends. Send stamps the current seat bit on each message. The flood timer sends numbered chat
 * lines until the count is reached or no seat is known.
 */
#include "QuickPlayer.h"
#include "wire/GamePacket.h"
#include "wire/LoginPacket.h"
#include "dravik-server/PacketFraming.h"
#include "dravik-server/ServerPackets.h"
#include "shared/GameMessage.h"

namespace {
constexpr int kPass = 1;
// Offset in the packet where the seat's account is read with AccountField::Decode.
constexpr int kAccountOffset = 16;
}  // namespace

QuickPlayer::QuickPlayer(quint16 port, const QString& account) : account_(account) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { Read(); });
    QObject::connect(&socket_, &QTcpSocket::connected,
                     [this] { socket_.write(ToByteArray(BuildLoginPacket(account_, QStringLiteral("pw")))); });
    QObject::connect(&flood_, &QTimer::timeout, [this] { SendLine(); });
    socket_.connectToHost(QHostAddress::LocalHost, port);
}

void QuickPlayer::Flood(int lines, int intervalMs) {
    lines_ = lines;
    flood_.start(intervalMs);
}

void QuickPlayer::SendLine() {
    // The timer also stops while the seat bit is 0, so a flood started before seating or after
    // Leave sends nothing.
    if (FloodDone() || seatBit_ == 0) return flood_.stop();
    ++sent_;
    socket_.write(ToByteArray(ChatLinePacket(seatBit_, QStringLiteral("刷屏%1").arg(sent_), {})));
}

void QuickPlayer::SayReady() {
    GameMessage ready;
    ready.MsgType = MessageType::ReadyOrLeave;
    // Param[3] = 1 marks ready; Leave sends the same type with Param[3] left at 0.
    ready.Param[3] = 1;
    Send(ready);
}

void QuickPlayer::Leave() {
    GameMessage leave;
    leave.MsgType = MessageType::ReadyOrLeave;
    Send(leave);
    // Gone from the table: a prompt already on its way is not answered.
    seatBit_ = 0;
}

void QuickPlayer::Read() {
    // Bytes are gathered in pending_ so that a packet split across reads is decoded only once it
    // is whole.
    pending_ += socket_.readAll();
    for (const GamePacket& packet : TakeWholePackets(pending_)) {
        const GameMessage message = DecodeGamePacket(packet.data());
        // Of the seating's four names, the own one gives the seat.
        if (message.MsgType == MessageType::SeatName && seatBit_ == 0 &&
            AccountField::Decode(packet.data() + kAccountOffset) == account_)
            seatBit_ = message.SeatBit;
        else if (message.SeatBit == seatBit_ && seatBit_ != 0)
            Answer(message);
    }
}

void QuickPlayer::Answer(const GameMessage& message) {
    // The drawn tile is noted before the prompt check so that the next ActionPrompt discards it.
    if (message.MsgType == MessageType::TileDrawn) drawn_ = message.Param[3];
    if (message.MsgType == MessageType::SeatResult) return SayReady();
    if (message.MsgType != MessageType::ActionPrompt) return;
    GameMessage move;
    // A prompt after a draw is answered with that tile's discard. drawn_ is reset so that later
    // prompts, with no draw between them, pass the claim.
    if (drawn_ != 0) {
        move.MsgType = MessageType::Discard;
        move.Param[3] = int16_t(TileMarker::Discard | drawn_);
        drawn_ = 0;
    } else {
        move.MsgType = MessageType::ClaimAnswer;
        move.Param[0] = kPass;
    }
    Send(move);
}

void QuickPlayer::Send(const GameMessage& message) {
    GameMessage sent = message;
    // The seat bit is taken at sending time: Leave sends first and only then clears it.
    sent.SeatBit = seatBit_;
    socket_.write(ToByteArray(EncodeGamePacket(sent)));
}
