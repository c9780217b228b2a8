// The classic family's queries: the interface's device node and the ethtool ioctls.
#include "EthernetMRI.h"
#include "ProbeSupport.h"

#include "hostpath/HostPath.h"
#include "nicnodes/NicNodes.h"

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <vector>

using nicprobe::boundedText;

namespace {

// More statistics than any driver has; a count beyond it is treated as an allocation failure.
constexpr uint32_t kMaxStatistics = 65536;

// The interface name fits a request's name field with its terminator.
bool nameFits(const net_if& p) {
    if (p.ifName.size() < IFNAMSIZ) return true;
    p.log.info("Interface name %s is %d bytes, too long for a request (at most %d)", p.ifName.c_str(),
               static_cast<int>(p.ifName.size()), IFNAMSIZ - 1);
    return false;
}

// One SIOCETHTOOL command on the record's node: a zeroed request carrying the interface name and
// pointing at the command record. -1 with errno on failure.
int ethtool(const net_if& p, void* command) {
    if (!nameFits(p)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    std::memcpy(ifr.ifr_name, p.ifName.data(), p.ifName.size());
    ifr.ifr_data = static_cast<char*>(command);
    return nicnode_ioctl(p.fd, SIOCETHTOOL, &ifr);
}

// A zeroed command record of the standard layout.
template <class T>
T command(uint32_t cmd) {
    T t;
    std::memset(&t, 0, sizeof t);
    t.cmd = cmd;
    return t;
}

// Logs a failed command as "<mark> <command> ioctl to <name><gap>failed with errno N <text>" and
// passes its result on.
int failed(const net_if& p, int rc, const char* mark, const char* cmd, const char* gap = " ") {
    int e = errno;
    p.log.info("%s %s ioctl to %s%sfailed with errno %d %s\n", mark, cmd, p.ifName.c_str(), gap, e, strerror(e));
    return rc;
}

// The driver's present statistic count: the statistics string set's size, or failing that the
// driver information's count. -1 when neither answers.
long statisticCount(const net_if& p) {
    // The record and room for the one count asked for.
    alignas(ethtool_sset_info) uint8_t buf[sizeof(ethtool_sset_info) + sizeof(uint32_t)] = {};
    auto* sset = reinterpret_cast<ethtool_sset_info*>(buf);
    sset->cmd = ETHTOOL_GSSET_INFO;
    sset->sset_mask = 1ULL << ETH_SS_STATS;
    if (ethtool(p, sset) == 0 && (sset->sset_mask & (1ULL << ETH_SS_STATS))) return sset->data[0];
    auto info = command<ethtool_drvinfo>(ETHTOOL_GDRVINFO);
    if (ethtool(p, &info) == 0) return info.n_stats;
    return -1;
}

}  // namespace

int EthernetMRI::_get_socket_desc(net_if* p) {
    log.info("get_socket_desc()");
    std::string path = ORN::hostPath("/dev/" + p->ifName);
    log.info("ifname is %s", path.c_str());
    p->fd = nameFits(*p) ? nicnode_open(path.c_str(), O_RDWR) : -1;
    if (p->fd < 0) {
        p->fd = -1;
        log.info("ERROR! Cannot open network device!");
        return -1;
    }
    return 0;
}

int EthernetMRI::_get_driver_info(net_if* p) {
    log.info("get_driver_info()\n");
    auto d = command<ethtool_drvinfo>(ETHTOOL_GDRVINFO);
    int rc = ethtool(*p, &d);
    if (rc < 0) return failed(*p, rc, "ERROR:", "ETHTOOL_GDRVINFO");
    p->driverName = boundedText(d.driver, sizeof d.driver);
    p->driverVersion = boundedText(d.version, sizeof d.version);
    p->firmwareVersion = boundedText(d.fw_version, sizeof d.fw_version);
    p->busInfo = boundedText(d.bus_info, sizeof d.bus_info);
    p->n_stats = d.n_stats;
    nicprobe::parseBusInfo(p->busInfo, p->pciDomain, p->pciBus, p->pciDevice, p->pciFunction);
    return rc;
}

int EthernetMRI::_get_link_status(net_if* p) {
    log.info("get_phys_link_status()\n");
    p->linkStatus = 0;
    auto v = command<ethtool_value>(ETHTOOL_GLINK);
    int rc = ethtool(*p, &v);
    if (rc < 0) return failed(*p, rc, "ERROR:", "ETHTOOL_GLINK", "  ");
    p->linkStatus = v.data ? 1 : 2;
    log.info("linkStatus from ioctl() is %d  (%s)", p->linkStatus, link_status_text[p->linkStatus]);
    return rc;
}

int EthernetMRI::_get_eth_settings(net_if* p) {
    log.info("get_eth_Settings()\n");
    auto c = command<ethtool_cmd>(ETHTOOL_GSET);
    int rc = ethtool(*p, &c);
    if (rc < 0) {
        log.info("ERROR: ETHTOOL_GSET ioctl to %s failed with rval %d, errno %d\n", p->ifName.c_str(), rc, errno);
        return rc;
    }
    p->port_type = c.port;
    p->auto_neg = c.autoneg;
    p->link_speed = ethtool_cmd_speed(&c);  // speed_hi carries the high half: 100 Gb/s is 100000
    p->duplex = c.duplex;
    log.info("ecmd.port    = %d,  pinfo->port_type  = %d", c.port, p->port_type);
    log.info("ecmd.autoneg = %d,  pinfo->auto_neg   = %d", c.autoneg, p->auto_neg);
    log.info("ecmd.speed   = %u,  pinfo->link_speed = %u", ethtool_cmd_speed(&c), p->link_speed);
    return rc;
}

int EthernetMRI::_get_eth_stats(net_if* p) {
    // The count may have changed since the driver information was read: size by the present one.
    long count = statisticCount(*p);
    if (count < 0) return failed(*p, -1, "ERROR:", "ETHTOOL_GSSET_INFO");
    p->n_stats = static_cast<uint32_t>(count);
    if (count == 0) return 0;
    if (count > kMaxStatistics) {
        log.info("No memory available for ethtool strings and stats!\n");
        return 1;
    }
    std::vector<uint8_t> stringsBuf, statsBuf;
    try {
        stringsBuf.assign(sizeof(ethtool_gstrings) + static_cast<size_t>(count) * ETH_GSTRING_LEN, 0);
        statsBuf.assign(sizeof(ethtool_stats) + static_cast<size_t>(count) * sizeof(uint64_t), 0);
    } catch (const std::bad_alloc&) {
        log.info("No memory available for ethtool strings and stats!\n");
        return 1;
    }
    auto* strings = reinterpret_cast<ethtool_gstrings*>(stringsBuf.data());
    strings->cmd = ETHTOOL_GSTRINGS;
    strings->string_set = ETH_SS_STATS;
    strings->len = static_cast<uint32_t>(count);
    int rc = ethtool(*p, strings);
    if (rc < 0) return failed(*p, rc, "ERROR:", "ETHTOOL_GSTRINGS");
    if (strings->len > count) {
        log.info("ERROR: ETHTOOL_GSTRINGS ioctl to %s returned %u statistic names, more than the %ld asked for\n",
                 p->ifName.c_str(), strings->len, count);
        return 1;
    }
    auto* stats = reinterpret_cast<ethtool_stats*>(statsBuf.data());
    stats->cmd = ETHTOOL_GSTATS;
    stats->n_stats = static_cast<uint32_t>(count);
    rc = ethtool(*p, stats);
    if (rc < 0) return failed(*p, rc, "ERROR:", "ETHTOOL_GSTATS");
    if (stats->n_stats > count) {
        log.info("ERROR: ETHTOOL_GSTATS ioctl to %s returned %u statistic values, more than the %ld asked for\n",
                 p->ifName.c_str(), stats->n_stats, count);
        return 1;
    }
    uint32_t n = std::min(strings->len, stats->n_stats);
    const char* names = reinterpret_cast<const char*>(strings->data);
    for (uint32_t k = 0; k < n; ++k) {
        int counter = nicprobe::classicCounterFor(boundedText(names + k * ETH_GSTRING_LEN, ETH_GSTRING_LEN));
        if (counter >= 0) p->*nicprobe::kCounterFields[counter] = stats->data[k];  // a later name wins
    }
    return 0;
}

int EthernetMRI::_get_curr_MAC(net_if* p) {
    log.info("_get_currMAC()");
    if (!nameFits(*p)) return -1;
    ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    std::memcpy(ifr.ifr_name, p->ifName.data(), p->ifName.size());
    ifr.ifr_hwaddr.sa_family = 2;
    int rc = nicnode_ioctl(p->fd, SIOCGIFHWADDR, &ifr);
    if (rc < 0) {
        int e = errno;
        if (e == ENODEV)
            log.info("INFO: ioctl(SIOCGIFHWADDR) for %s: errno=%d, %s, %s,%d\n", p->ifName.c_str(), e, strerror(e),
                     __FILE_NAME__, __LINE__);
        else
            log.info("ERROR: ioctl(SIOCGIFHWADDR) for %s: errno=%d, %s, %s,%d\n", p->ifName.c_str(), e, strerror(e),
                     __FILE_NAME__, __LINE__);
        return rc;
    }
    p->currentMAC = nicprobe::macText(reinterpret_cast<const uint8_t*>(ifr.ifr_hwaddr.sa_data));
    return rc;
}

int EthernetMRI::_get_perm_MAC(net_if* p) {
    log.info("get_permMAC_gpermaddr()\n");
    std::vector<uint8_t> buf;
    try {
        buf.assign(sizeof(ethtool_perm_addr) + 6, 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    auto* perm = reinterpret_cast<ethtool_perm_addr*>(buf.data());
    perm->cmd = ETHTOOL_GPERMADDR;
    perm->size = 6;
    int rc = ethtool(*p, perm);
    if (rc != 0) {
        int e = errno;
        if (rc < 0 && e == EOPNOTSUPP)
            log.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed with rval %d, (errno %d) EOPNOTSUPP!\n",
                     p->ifName.c_str(), rc, e);
        else if (rc >= 0)
            log.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed with rval %d, errno %d\n", p->ifName.c_str(), rc, e);
        else
            log.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed, (errno=%d, %d), %s,%d\n", p->ifName.c_str(), e, rc,
                     __FILE_NAME__, __LINE__);
        return rc;
    }
    if (perm->size < 6) return 1;
    p->permanentMAC = nicprobe::macText(perm->data);
    return rc;
}

int EthernetMRI::_get_mtu(net_if* p) {
    p->mtu = 65535;
    return 0;
}

int EthernetMRI::_get_coalesce(net_if* p) {
    log.info("_get_coalesce()\n");
    auto c = command<ethtool_coalesce>(ETHTOOL_GCOALESCE);
    int rc = ethtool(*p, &c);
    if (rc < 0) return failed(*p, rc, "ERROR:", "ETHTOOL_GCOALESCE", "  ");
    p->sampleInterval = c.rate_sample_interval;
    return rc;
}

int EthernetMRI::_get_wol_settings(net_if* p) {
    log.info("get_wol_settings()\n");
    auto w = command<ethtool_wolinfo>(ETHTOOL_GWOL);
    int rc = ethtool(*p, &w);
    if (rc < 0) return failed(*p, rc, "ERROR!", "ETHTOOL_GWOL");
    p->wakeOnLanSupported = static_cast<uint8_t>(w.supported & 0xFF);
    p->wakeOnLanEnabled = static_cast<uint8_t>(w.wolopts & 0xFF);
    log.info("wolinfo.supported = %x,  pinfo->wakeOnLanSupported = %x", w.supported, p->wakeOnLanSupported);
    log.info("wolinfo.wolopts   = %x,  pinfo->wakeOnLanEnabled   = %x", w.wolopts, p->wakeOnLanEnabled);
    return rc;
}
