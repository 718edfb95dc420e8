# shellcheck shell=bash
# await COMMAND...: waits up to 30 s for COMMAND to succeed, looking ten times a second; whether
# it did. For a test that waits for the effect of its own action, never for a time.
await() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
