// Undoing the line discipline's PARMRK marking.

#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

namespace PosixSerial {

std::size_t MarkedInputDecoder::Decode(const unsigned char* In, std::size_t InCount, char* Out,
                                       const ReceiveOptions& Options, std::uint32_t& Errors)
{
    std::size_t produced = 0;
    auto emit = [&](unsigned char byte) {
        if (byte == 0 && Options.DiscardNull)
            return;
        Out[produced++] = static_cast<char>(byte);
    };
    for (std::size_t i = 0; i < InCount; ++i) {
        const unsigned char byte = In[i];
        switch (state) {
        case State::Plain:
            if (byte == 0xFF)
                state = State::AfterEscape;
            else
                emit(byte);
            break;
        case State::AfterEscape:
            if (byte == 0x00) {
                state = State::AfterMark;
            } else {
                // "\377\377" is one literal 0xFF. Before any other byte the
                // 0xFF was not doubled by the line discipline: it is a byte
                // received with an error while errors go unmarked (no INPCK),
                // or one taken in before marking was on. It is dropped, so
                // no input byte ever yields more than one output byte.
                emit(byte);
                state = State::Plain;
            }
            break;
        case State::AfterMark:
            state = State::Plain;
            // Without INPCK only a break is marked, as "\377\0\0"; it carries
            // no data byte.
            if (byte == 0x00 && !Options.ParityCheck) {
                Errors |= CE_BREAK;
                break;
            }
            Errors |= Options.ParityCheck ? CE_RXPARITY : CE_FRAME;
            emit(Options.ReplaceErrorChar ? static_cast<unsigned char>(Options.ErrorChar) : byte);
            break;
        }
    }
    return produced;
}

void MarkedInputDecoder::Reset()
{
    state = State::Plain;
}

}  // namespace PosixSerial
