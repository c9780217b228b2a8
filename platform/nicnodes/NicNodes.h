/* nicnodes: the operating-system seam of the classic NIC drivers. The NIC probe opens an
 * interface's device node, issues the network ioctls (SIOCETHTOOL with the <linux/ethtool.h>
 * command records, SIOCGIFHWADDR) with a <net/if.h> struct ifreq, and closes the node only
 * through these three calls, which behave as open(2), ioctl(2) and close(2) do: -1 and errno
 * on failure.
 *
 * On this machine the nodes are simulated (see NicNodesControl.h): one classic driver per classic
 * interface of the machine's "nics" section answers the commands in the kernel's record layouts.
 */
#ifndef ORN_NICNODES_H
#define ORN_NICNODES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens an interface's device node ("/dev/" and the interface name, below the host root). */
int nicnode_open(const char* path, int flags);
/* One network ioctl on an open node; `arg` is the request's record (a struct ifreq). */
int nicnode_ioctl(int fd, unsigned long request, void* arg);
int nicnode_close(int fd);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORN_NICNODES_H */
