/*
 * Moves game packets between the socket and two byte rings kept in TransportState. Received bytes
 * are appended to the receive ring and taken out one fixed-size packet at a time by ReadPacket;
 * outgoing messages are encoded by SendPacket and appended to the send ring. Each append sets the
 * scheduler's receive or send job flag and zeroes its tick count. Both rings wrap their read and
 * write positions modulo kRingSize, and equal positions mean empty. A receive ring that runs over
 * ends the client through RingOverflow; a full send ring only drops the packet.
 */
#include "wire/PacketTransport.h"
#include "wire/GamePacket.h"
#include "wire/General.h"
#include "wire/LobbyWindowLink.h"
#include "platform/AnsiCodec.h"
#include "shared/Client.h"
#include "shared/RuntimeError.h"
#include <QDebug>
#include <algorithm>

namespace {
// Only the first 100 characters are kept, but a character whose code page form takes two bytes
// adds two, so the payload can be longer than 100 bytes.
constexpr int kMaxChatChars = 100;

// The send ring keeps one packet's room free: a full ring would read as empty.
constexpr int32_t kSendRingCapacity = kRingSize - kPacketSize;
// The receive ring keeps one byte free for the same reason.
constexpr int32_t kReceiveRingCapacity = kRingSize - 1;

// The name extends the seat's entry: the table resets empty the entries
// before a seating names its four seats.
void DecodeSeatName(Client& c) {
    const uint8_t* field = c.transport.PacketIn.data() + PacketOffset::Payload;
    c.table.SeatNames[BitToIndex(c.transport.CurrentMessage.SeatBit)] += AccountField::Decode(field);
}

QByteArray ChatPayload(const QString& text) {
    QByteArray payload;
    for (QChar ch : text.left(kMaxChatChars)) payload += AnsiCodec::CharToAnsi(ch);
    return payload;
}
}  // namespace

// Adding kRingSize keeps the difference non-negative once write has wrapped: read = kRingSize - 2
// and write = 3 give (3 - kRingSize + 2 + kRingSize) % kRingSize = 5.
int32_t WaitingBytes(int32_t read, int32_t write) { return (write - read + kRingSize) % kRingSize; }

void DropPartialPacket(TransportState& t) {
    const int32_t waiting = WaitingBytes(t.ReceiveRead, t.ReceiveWrite);
    // Rounds the waiting bytes down to whole packets and moves write back by the remainder: 2 *
    // kPacketSize + 5 waiting moves write back 5 bytes. This needs read to sit on a packet
    // boundary.
    t.ReceiveWrite = (t.ReceiveRead + waiting - waiting % kPacketSize) % kRingSize;
}

void AppendToReceiveRing(Client& c, const QByteArray& bytes) {
    TransportState& t = c.transport;
    for (char byte : bytes) {
        t.ReceiveRing[t.ReceiveWrite] = static_cast<uint8_t>(byte);
        t.ReceiveWrite = (t.ReceiveWrite + 1) % kRingSize;
        // Write catching up with read means unread bytes were just overwritten; RingOverflow does
        // not return, so the loop ends there.
        if (t.ReceiveWrite == t.ReceiveRead) RingOverflow(c, "receive ring");
    }
    c.scheduler.ReceiveJobOn = true;
    c.scheduler.ReceiveJobTicks = 0;
}

void PullReceivedBytes(Client& c) {
    const TransportState& t = c.transport;
    // Asks the socket for no more than the ring's free room: with 10 bytes waiting it asks for
    // kReceiveRingCapacity - 10, so the append above never reaches read.
    const QByteArray bytes = c.Winsock1.GetData(kReceiveRingCapacity - WaitingBytes(t.ReceiveRead, t.ReceiveWrite));
    if (!bytes.isEmpty()) AppendToReceiveRing(c, bytes);
}

void RingOverflow(Client& c, const char* ring) {
    RestoreLobbyWindow(c);
    c.End(QStringLiteral("%1 overflowed").arg(QLatin1String(ring)));
}

qint64 ReceivedBytesWaiting(Client& c) {
    return WaitingBytes(c.transport.ReceiveRead, c.transport.ReceiveWrite) + c.Winsock1.BytesWaiting();
}

// Through a proxy the socket is connected before LinkReady is set, and LinkReady is set only once
// the proxy has handed the link over.
bool GameLinkUp(Client& c) { return c.Winsock1.State() == TcpLink::StateConnected && c.transport.LinkReady; }

void MainForm_Winsock1_Close(Client& c) { c.Winsock1.Close(); }

void ReadPacket(Client& c) {
    TransportState& t = c.transport;
    const int32_t start = t.ReceiveRead;
    // Packets never wrap: the ring holds a whole number of them and they are
    // always taken from a packet boundary.
    std::copy_n(t.ReceiveRing.begin() + start, kPacketSize, t.PacketIn.begin());
    // The read position moves past the packet before it is decoded, so a failure below cannot
    // leave it to be read again.
    t.ReceiveRead = (start + kPacketSize) % kRingSize;
    t.CurrentMessage = DecodeGamePacket(t.PacketIn.data());
    try {
        if (t.CurrentMessage.MsgType == MessageType::SeatName) DecodeSeatName(c);
        else if (t.CurrentMessage.MsgType == MessageType::ChatLine) c.upward.showReceivedChat(c);
    } catch (const RuntimeError&) {
        c.platform.dialogs->MsgBox(QStringLiteral("接受数据错误，请重新入座！"), Dialogs::OkOnly, kDefaultDialogTitle);
    }
}

void SendPacket(Client& c, GameMessage& message) {
    TransportState& t = c.transport;
    QByteArray payload;
    // Only the low byte of MsgType selects the chat case. An empty ChatOutText sends nothing, and
    // the text is cleared once taken so the same line is not sent twice.
    if ((message.MsgType & 255) == MessageType::ChatLine) {
        if (t.ChatOutText.isEmpty()) return;
        payload = ChatPayload(t.ChatOutText);
        t.ChatOutText.clear();
    }
    // Full means one packet short of the ring, so the write position never catches up with read;
    // the packet is dropped with a warning rather than ending the client.
    if (WaitingBytes(t.SendRead, t.SendWrite) >= kSendRingCapacity) {
        qWarning("send queue full: a packet of type %d was dropped", int(message.MsgType));
        return;
    }
    const GamePacket packet = EncodeGamePacket(message, payload, t.EchoBytes);
    for (uint8_t byte : packet) {
        t.SendRing[t.SendWrite] = byte;
        t.SendWrite = (t.SendWrite + 1) % kRingSize;
    }
    c.scheduler.SendJobOn = true;
    c.scheduler.SendJobTicks = 0;
}
