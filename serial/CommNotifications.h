#pragma once
// The numbers the workers and the component exchange. The workers post the
// COMM_* notifications to the component's NotifyWindow; SendData posts
// COMM_WRITE_REQUEST to the transmit thread's own queue.

#include <cstdint>

constexpr std::uint32_t WM_USER = 0x0400;

constexpr std::uint32_t COMM_DATA_RECEIVED = WM_USER + 1;       // wParam count, block attached
constexpr std::uint32_t COMM_RECEIVE_ERROR = WM_USER + 2;       // lParam CE_* flags
constexpr std::uint32_t COMM_REQUEST_HANGUP = WM_USER + 3;
constexpr std::uint32_t COMM_MODEM_STATE_CHANGE = WM_USER + 4;  // lParam 8, 4 or 12
constexpr std::uint32_t COMM_SEND_DATA_EMPTY = WM_USER + 5;

// Same number as COMM_DATA_RECEIVED, but it travels on the transmit queue.
constexpr std::uint32_t COMM_WRITE_REQUEST = WM_USER + 1;

// Line-error flags carried by COMM_RECEIVE_ERROR.
constexpr std::uint32_t CE_RXOVER = 0x0001;
constexpr std::uint32_t CE_OVERRUN = 0x0002;
constexpr std::uint32_t CE_RXPARITY = 0x0004;
constexpr std::uint32_t CE_FRAME = 0x0008;
constexpr std::uint32_t CE_BREAK = 0x0010;

// Line events the receive thread watches.
constexpr std::uint32_t EV_RLSD = 0x0020;  // carrier detect changed
constexpr std::uint32_t EV_ERR = 0x0080;   // a line error occurred
constexpr std::uint32_t EV_RING = 0x0100;  // ring indicator
constexpr std::uint32_t WatchedLineEvents = EV_RLSD | EV_ERR | EV_RING;

// ModemEvent values of COMM_MODEM_STATE_CHANGE.
constexpr std::uint32_t ModemCarrierChanged = 8;
constexpr std::uint32_t ModemRing = 4;

// Size of the receive buffer: no COMM_DATA_RECEIVED carries more.
constexpr std::uint32_t ReceiveBufferSize = 2048;
