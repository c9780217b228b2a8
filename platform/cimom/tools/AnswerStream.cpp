// orncim's answers on a descriptor of their own.
#include "AnswerStream.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>

namespace orncim {

namespace {

// An output buffer over a descriptor.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        const char* p = pbase();
        bool failed = false;
        while (p < pptr() && !failed) {
            const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
            if (n > 0)
                p += n;
            else
                failed = !(n < 0 && errno == EINTR);
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return failed ? -1 : 0;
    }

private:
    const int fd_;
    char buffer_[8192];
};

}  // namespace

std::ostream& answerStream() {
    std::cout.flush();
    std::fflush(stdout);
    // Close-on-exec: a program a plug-in starts writes to standard error as well.
    const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (fd < 0) return std::cout;
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        ::close(fd);
        return std::cout;
    }
    // Line by line, as standard error is, so that the two keep their order on one terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    static DescriptorBuffer buffer(fd);
    static std::ostream answers(&buffer);
    return answers;
}

}  // namespace orncim
