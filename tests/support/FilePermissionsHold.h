#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root opens any file whatever its mode: while this lives, the calling
// thread meets files' permissions as any user does.
class FilePermissionsHold {
public:
    FilePermissionsHold()
    {
        m_kept = syscall(SYS_capget, &m_header, m_saved) == 0;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (m_kept)
            syscall(SYS_capset, &m_header, reduced);
    }
    ~FilePermissionsHold()
    {
        if (m_kept)
            syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_kept = false;
};
