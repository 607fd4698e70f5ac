#pragma once

#include "service/Workspace.h"

#include <QJsonArray>
#include <QJsonObject>

// Values under the live metric keys, so that the overview and the device
// pages (which read only those keys) show figures in the demo as well. They
// are added beside the demo's own values, never in their place.
//
// Which demo value feeds which live key (k = the device's position, T = the
// time base, "generator" = the demo series generator with the same base,
// amplitude and phase as the demo's own series of that figure):
//
//   CPU base / cpu.usage_percent series
//     -> cpu.utilization_percent: latest = CPU base; series = the generator's
//        values capped at 100 (a utilisation cannot exceed it).
//   memory base (per cent) / memory.usage_percent series
//     -> memory.total_bytes: the device's installed memory (a fixed size per
//        device, see the table in the .cpp), latest and a flat series;
//     -> memory.used_bytes: total × per cent ÷ 100, latest from the base,
//        series from the generator. memoryPercent therefore equals the base.
//   storage base (per cent) and the storage snapshot's volumes
//     -> storage.total/used/available_bytes, labels disk = the volume's
//        `name`, mount = its `mount` (the snapshot's rows, per platform).
//        "System" has the snapshot's capacity and is filled to the storage
//        base, so the root-volume figure equals the base; "Media" carries
//        the snapshot's own used/total. Sizes in GiB × 1024³.
//   temperature base
//     -> temperature.celsius, label sensor: "cpu_package" = the base (the
//        hottest sensor) and a cooler "board" sensor.
//   network base (MB/s) / network.received_megabytes_per_second series
//     -> network.received_bytes_total / network.transmitted_bytes_total,
//        label interface = the network snapshot's interfaces ("en0" on macOS,
//        else "Ethernet"; "VPN Norvale"). The primary interface receives at
//        the generator's rate (MiB/s) and sends at 0.256 of it (the
//        snapshot's 3.2 of 12.5 MB/s); the VPN moves a steady 128 KiB/s in
//        and 86 KiB/s out. Counters start from a reading that grows with the
//        uptime and add rate × 120 s per point, so the rate derived from the
//        counter series is the generator's rate (to a byte per step). Latest = the last
//        counter reading.
//   pending updates -> `pending_count` of the os_update snapshot (there).
//   SMART -> a `smart` snapshot in the layout of smartmontools' JSON report,
//        one or two disks per device; one disk of "Rendernode 02" fails.
//
// Offline devices keep their last values: latest points carry the device's
// last contact as `observed_at` and their CPU and memory series stay flat,
// as the demo's own series do.
namespace Demo {

QJsonArray liveLatestPoints(int k, qint64 timeBaseMs);
DeviceSeries liveSeries(int k, qint64 timeBaseMs);
QJsonObject smartSnapshot(int k, qint64 timeBaseMs);

} // namespace Demo
