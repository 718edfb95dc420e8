# shellcheck shell=bash
# A module's names held to the reviewed list kept for it: the one comparison of
# CheckImports.sh and CheckExports.sh.

# held_to_list MODULE VERB FOUND LIST: says what FOUND (sorted names) holds that LIST does not,
# and what LIST holds that FOUND no longer does, each as a failure of MODULE's (VERB: "imports",
# "exports"); returns how many of the two failed.
held_to_list() {
    local module=$1 verb=$2 found=$3 list=$4 failed=0 unlisted gone
    unlisted=$(LC_ALL=C comm -23 "$found" "$list")
    if [ -n "$unlisted" ]; then
        echo "FAILED: $module $verb what $list does not list (expected only the listed $verb):"
        sed 's/^/  /' <<<"$unlisted"
        failed=$((failed + 1))
    fi
    gone=$(LC_ALL=C comm -13 "$found" "$list")
    if [ -n "$gone" ]; then
        echo "FAILED: $module no longer $verb what $list lists (update the list):"
        sed 's/^/  /' <<<"$gone"
        failed=$((failed + 1))
    fi
    return "$failed"
}
