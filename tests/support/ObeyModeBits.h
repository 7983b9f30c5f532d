// Root reads and writes every file whatever its mode; while an ObeyModeBits
// lives, this process obeys the mode bits as other users do. The
// capabilities stay permitted and come back when it goes. Nothing changes
// for a process that is not root.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ObeyModeBits
{
public:
    ObeyModeBits()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        m_active = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~ObeyModeBits()
    {
        if (m_active)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    ObeyModeBits(const ObeyModeBits&) = delete;
    ObeyModeBits& operator=(const ObeyModeBits&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};
