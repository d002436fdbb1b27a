#pragma once
// A component opened on a fresh pty pair, with its events recorded and the
// transmit thread's first "queue empty" notice already seen.

#include "CommRecorder.h"
#include "PtyPair.h"

#include "serial/CommNotifications.h"
#include "serial/TComm.h"

#include <gtest/gtest.h>

class OpenPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        comm.SetCommName(pty.SlavePath());
        comm.OpenPort();
        ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_SEND_DATA_EMPTY) == 1; }));
    }

    PtyPair pty;
    TComm comm{nullptr};
    CommRecorder events{comm};
};
