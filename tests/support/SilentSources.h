// Media sources that never deliver a byte: a port on 127.0.0.1 that takes connections and never
// answers them, and a named pipe that nobody writes to. A tool reading either waits for ever
// unless something ends it. Include this before <windows.h>.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <string>

class SilentListener {
public:
    SilentListener()
    {
        WSADATA wsa;
        m_bStarted = WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int len = sizeof(addr);
        // Connections wait in the backlog: nobody ever accepts or answers them.
        if (m_socket != INVALID_SOCKET && bind(m_socket, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
            listen(m_socket, 8) == 0 && getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            m_nPort = ntohs(addr.sin_port);
    }
    ~SilentListener()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        if (m_bStarted)
            WSACleanup();
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool IsReady() const { return m_nPort != 0; }
    int Port() const { return m_nPort; }
    std::wstring Url(const std::wstring& target) const
    {
        return L"http://127.0.0.1:" + std::to_wstring(m_nPort) + target;
    }

private:
    bool m_bStarted = false;
    SOCKET m_socket = INVALID_SOCKET;
    int m_nPort = 0;
};

class SilentPipe {
public:
    SilentPipe()
    {
        static LONG s_nCounter = 0;
        m_path = L"\\\\.\\pipe\\kavri-silent-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(InterlockedIncrement(&s_nCounter)) + L".mp4";
        m_pipe = CreateNamedPipeW(m_path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 4, 4096, 4096, 0, nullptr);
    }
    ~SilentPipe()
    {
        if (m_pipe != INVALID_HANDLE_VALUE)
            CloseHandle(m_pipe);
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    bool IsOpen() const { return m_pipe != INVALID_HANDLE_VALUE; }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
    HANDLE m_pipe;
};
