#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/).

service_answers and alert_merge: answers of the reference service
(tools/reference-service), captured over HTTP and written in the input
format of FuzzTransport.h. server_address: the http(s) inputs of the URL
parser's test table (tests/data/urltestdata.json) plus the console's own
address forms.

Usage: tests/fuzz/capture-corpus.py [path/to/tessivo-reference-service]
"""
import json
import os
import subprocess
import sys
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
SERVICE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    ROOT, "build", "tools", "reference-service", "tessivo-reference-service")
SEP = b"\x1e"
ORG = "0c6f1a52-3b1e-4f7a-9d2c-5e8b7a6f4d01"
SERIES_KEYS = ["cpu.utilization_percent", "memory.total_bytes", "memory.used_bytes",
               "network.received_bytes_total", "network.transmitted_bytes_total"]


class Service:
    def __init__(self):
        # Few points per series keep the corpus small; the shapes are the same.
        self.proc = subprocess.Popen([SERVICE, "--port", "0", "--points", "6", "--quiet"],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().split()
        assert line[0] == "PORT", line
        self.base = "http://127.0.0.1:%s/api/v1" % line[1]
        self.token = None

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method)
        req.add_header("Accept", "application/json")
        if data is not None:
            req.add_header("Content-Type", "application/json")
        if self.token:
            req.add_header("Authorization", "Bearer " + self.token)
        try:
            with urllib.request.urlopen(req) as r:
                return r.status, r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.read()

    def login(self, email, password):
        status, body = self.call("POST", "/auth/login", {"email": email, "password": password})
        self.token = json.loads(body)["data"]["access_token"]
        return status, body

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def answer(key, status, body):
    return ("%s %d\n" % (key, status)).encode() + body


def write(target, name, content):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def workspace(svc, org):
    """The answers of one Workspace load, keyed as the loader asks."""
    out = [answer("GET me", *svc.call("GET", "/users/me")),
           answer("GET organizations", *svc.call("GET", "/organizations"))]
    base = "/organizations/" + org
    for path in ["/devices", "/alert-events?limit=200", "/members", "/invitations", "/roles",
                 "/reports?limit=200", "/report-schedules", "/remote-actions?limit=200",
                 "/agent-registration-codes"]:
        key = "GET " + path.split("?")[0].rsplit("/", 1)[-1]
        out.append(answer(key, *svc.call("GET", base + path)))
    devices = json.loads(svc.call("GET", base + "/devices")[1])["data"]
    for suffix in ["/telemetry/latest", "/telemetry/snapshots", "/modules"]:
        for d in devices:
            out.append(answer("GET " + suffix.rsplit("/", 1)[-1], *svc.call("GET", base + "/devices/" + d["id"] + suffix)))
    for d in devices:
        for key in SERIES_KEYS:
            status, body = svc.call("GET", base + "/devices/%s/telemetry/series?metric_key=%s&resolution=raw&limit=1000"
                                    % (d["id"], key))
            out.append(answer("GET series", status, body))
    return SEP.join(out)


def operations(svc):
    """One answer per operation, under the names the fuzz entry uses."""
    base = "/organizations/" + ORG
    out = []
    def add(key, method, path, body=None):
        out.append(answer(key, *svc.call(method, path, body)))
        return json.loads(out[-1].split(b"\n", 1)[1] or b"null")
    add("POST login", "POST", "/auth/login", {"email": "anna.berger@example.test", "password": "Anna-Tessivo-2026"})
    svc.token = json.loads(out[-1].split(b"\n", 1)[1])["data"]["access_token"]
    refresh = json.loads(out[-1].split(b"\n", 1)[1])["data"]["refresh_token"]
    add("POST refresh", "POST", "/auth/refresh", {"refresh_token": refresh})
    svc.token = json.loads(out[-1].split(b"\n", 1)[1])["data"]["access_token"]
    add("POST register", "POST", "/auth/register", {"email": "neu@example.test", "password": "Neu-Tessivo-2026", "display_name": "Neu"})
    add("POST verify", "POST", "/auth/email/verify", {"token": "verify-emil"})
    add("POST forgot", "POST", "/auth/password/forgot", {"email": "anna.berger@example.test"})
    add("POST organizations", "POST", "/organizations", {"name": "Neue Organisation"})
    add("PATCH organization", "PATCH", base, {"name": "Norvale Operations"})
    devices = json.loads(svc.call("GET", base + "/devices")[1])["data"]
    device = devices[0]["id"]
    modules = json.loads(svc.call("GET", base + "/devices/%s/modules" % device)[1])["data"]
    add("PATCH module", "PATCH", base + "/devices/%s/modules/%s" % (device, modules[0]["key"]),
        {"is_enabled": False, "settings": modules[0].get("settings", {})})
    alerts = json.loads(svc.call("GET", base + "/alert-events?limit=200")[1])["data"]
    add("POST acknowledge", "POST", base + "/alert-events/%s/acknowledge" % alerts[0]["id"])
    add("POST agent-registration-codes", "POST", base + "/agent-registration-codes", {"device_name": "Neues Gerät"})
    members = json.loads(svc.call("GET", base + "/members")[1])["data"]
    roles = json.loads(svc.call("GET", base + "/roles")[1])["data"]
    add("PATCH member", "PATCH", base + "/members/" + members[-1]["id"], {"role_id": roles[-1]["id"], "status": "active"})
    add("POST invitations", "POST", base + "/invitations", {"email": "gast@example.test", "role_id": roles[-1]["id"]})
    add("POST reports", "POST", base + "/reports", {"kind": "device", "device_id": device, "starts_at": "2026-01-01T00:00:00Z", "ends_at": "2026-01-02T00:00:00Z"})
    add("POST report-schedules", "POST", base + "/report-schedules", {"name": "Woche", "kind": "events", "frequency": "weekly", "weekday": 1, "hour": 7, "minute": 0, "is_enabled": True})
    schedules = json.loads(svc.call("GET", base + "/report-schedules")[1])["data"]
    add("PATCH schedule", "PATCH", base + "/report-schedules/" + schedules[0]["id"], {"is_enabled": False})
    add("POST remote-actions", "POST", base + "/devices/%s/remote-actions" % device,
        {"action_type": "diagnostics.collect", "reason": "Wartungsfenster", "parameters": {}})
    actions = json.loads(svc.call("GET", base + "/remote-actions?limit=200")[1])["data"]
    pending = [a for a in actions if a.get("status") == "pending_approval"] or actions
    add("POST approve", "POST", base + "/remote-actions/%s/approve" % pending[0]["id"])
    add("POST cancel", "POST", base + "/remote-actions/%s/cancel" % actions[0]["id"])
    add("GET alert-events", "GET", base + "/alert-events?limit=200")
    add("POST logout", "POST", "/auth/logout", {"refresh_token": refresh})
    return SEP.join(out)


def failures(svc):
    """The service's error answers: bad sign-in, missing permission, unknown records."""
    out = [answer("POST login", *svc.call("POST", "/auth/login", {"email": "anna.berger@example.test", "password": "falsch"}))]
    svc.login("ben.krause@example.test", "Ben-Tessivo-2026")
    base = "/organizations/" + ORG
    out.append(answer("GET members", *svc.call("GET", base + "/members")))
    out.append(answer("POST invitations", *svc.call("POST", base + "/invitations", {"email": "x@example.test"})))
    out.append(answer("POST approve", *svc.call("POST", base + "/remote-actions/none/approve")))
    out.append(answer("PATCH organization", *svc.call("PATCH", base, {"name": ""})))
    out.append(answer("POST remote-actions", *svc.call("POST", base + "/devices/none/remote-actions", {})))
    saved, svc.token = svc.token, "expired"
    out.append(answer("GET me", *svc.call("GET", "/users/me")))
    svc.token = saved
    return SEP.join(out)


def alert_merge(svc):
    base = "/organizations/" + ORG
    alerts_body = svc.call("GET", base + "/alert-events?limit=200")[1]
    alerts = json.loads(alerts_body)["data"]
    devices = json.loads(svc.call("GET", base + "/devices")[1])["data"]
    open_alert = next(a for a in alerts if a.get("status") == "open")
    acknowledged = json.loads(svc.call("POST", base + "/alert-events/%s/acknowledge" % open_alert["id"])[1])["data"]
    current = [acknowledged if a["id"] == acknowledged["id"] else a for a in alerts]
    after = svc.call("GET", base + "/alert-events?limit=200")[1]
    compact = lambda v: json.dumps(v, ensure_ascii=False, separators=(",", ":")).encode()
    # The console acknowledged while the (older) poll was on its way; then the next poll.
    return SEP.join([compact(alerts), compact(current), compact(devices), alerts_body, after])


def server_addresses():
    with open(os.path.join(ROOT, "tests", "data", "urltestdata.json"), encoding="utf-8") as f:
        table = json.load(f)
    inputs = [c["input"] for c in table if isinstance(c, dict) and "input" in c and c["input"].strip().lower().startswith(("http:", "https:"))]
    own = ["https://api.tessivo.de", "http://localhost:8080/", "HTTPS://Example.COM:443/", "http://127.0.0.1:5000",
           "https://[::1]:8443", "https://user:pw@tessivo.example", "https://münchen.example/?q#f",
           "http://192.168.0.10", "https://0x7f.1/", "  https://a.example/%2e%2E/x  ", "ftp://files.example"]
    return own + inputs[:120]


def main():
    svc = Service()
    try:
        svc.login("anna.berger@example.test", "Anna-Tessivo-2026")
        write("service_answers", "workspace-owner", workspace(svc, ORG))
        svc.login("anna.berger@example.test", "Anna-Tessivo-2026")
        write("service_answers", "operations", operations(svc))
        write("service_answers", "failures", failures(svc))
        svc.login("ben.krause@example.test", "Ben-Tessivo-2026")
        write("service_answers", "workspace-operator", workspace(svc, ORG))
        svc.login("anna.berger@example.test", "Anna-Tessivo-2026")
        write("alert_merge", "acknowledged-meanwhile", alert_merge(svc))
    finally:
        svc.stop()
    for i, text in enumerate(server_addresses()):
        write("server_address", "%03d" % i, text.encode())


if __name__ == "__main__":
    main()
