#pragma once

// The local port of the next outgoing connection. One counter serves every
// socket of the process; it runs 601 to 1024 without 623 and 664, then starts
// again at 600. UI thread only.
class LocalPortCounter
{
public:
    int next();

private:
    int m_value = 600;
};

LocalPortCounter& theLocalPortCounter();
