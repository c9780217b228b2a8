/* sasnodes: the operating-system seam of the SAS drivers. The SAS library opens the drivers'
 * control nodes ("/dev/mptctl_sas", "/dev/mpt2ctl") and the SCSI generic nodes ("/dev/sg%d"),
 * issues its ioctls (the CSMI control codes of CsmiLayouts.h, the driver's host-number ioctl,
 * SG_GET_SCSI_ID of <scsi/sg.h>), closes them and lists "/proc/mpt" only through these calls,
 * which behave as open(2), ioctl(2), close(2), opendir(3), readdir(3) and closedir(3) do: -1 (or
 * null) and errno on failure.
 *
 * On this machine the drivers are simulated from the machine's "sas" section (CsmiControl.h has
 * what they answer from); the descriptors are the simulator's own, never the operating system's.
 */
#ifndef ORN_SASNODES_H
#define ORN_SASNODES_H

#include <dirent.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct sasnode_dir sasnode_dir;

int sasnode_open(const char* path, int flags);
int sasnode_ioctl(int fd, unsigned long request, void* arg);
int sasnode_close(int fd);
sasnode_dir* sasnode_opendir(const char* path);
/* The next entry (d_name filled), or null at the end; the entry lives until the next call. */
struct dirent* sasnode_readdir(sasnode_dir* dir);
int sasnode_closedir(sasnode_dir* dir);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORN_SASNODES_H */
