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
                // "\377\377" is one literal 0xFF; anything else cannot follow
                // the escape, so keep both bytes rather than lose one.
                emit(0xFF);
                if (byte != 0xFF)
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

}  // namespace PosixSerial
