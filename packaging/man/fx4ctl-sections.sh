#!/usr/bin/env bash
# Writes the generated sections of fx4ctl's manual page, in help2man's include format, from the
# program's own help: DESCRIPTION and EXIT STATUS from `fx4ctl --help`, COMMANDS from every
# command's `--help`, OPTIONS for the options several commands share.
# fx4ctl-sections.sh FX4CTL > fx4ctl-sections.h2m
set -euo pipefail
prog=$1

top=$("$prog" --help)
commands=$(awk '/^Commands:/ { on = 1; next } on && /^$/ { exit } on && /^  [^ ]/ { print $1, $2 }' <<<"$top")
[ -n "$commands" ] || { echo "fx4ctl-sections: no command list in '$prog --help'" >&2; exit 1; }

{
    echo "@top"
    printf '%s\n' "$top"
    while read -r group name; do
        echo "@command $group $name"
        # shellcheck disable=SC2086  # a one-word command has no name
        "$prog" $group $name --help || { echo "fx4ctl-sections: '$group $name --help' failed" >&2; exit 1; }
    done <<<"$commands"
} | awk '
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.'"'"'\[\/]/)
        s = "\\&" s
    return s
}
# "--port <DEVICE>" -> bold option, italic value; "-h, --help" -> both bold.
function optform(s,    out, n, parts, i, p) {
    n = split(s, parts, ", ")
    out = ""
    for (i = 1; i <= n; i++) {
        p = parts[i]
        if (match(p, / <[^>]*>$/))
            p = "\\fB" esc(substr(p, 1, RSTART - 1)) "\\fR \\fI" esc(substr(p, RSTART + 2, RLENGTH - 3)) "\\fR"
        else
            p = "\\fB" esc(p) "\\fR"
        out = out (i > 1 ? ", " : "") p
    }
    return out
}
# "--port <DEVICE>" -> "[--port DEVICE]" for a synopsis, "-h, --help" -> "[-h|--help]".
function synopsis(s) {
    s = optform(s)
    gsub(/, /, "|", s)
    sub(/\\fR \\fI/, "\\fR\\ \\fI", s)
    return "[" s "]"
}
# Arguments in italics: "FILE.unt SLOT" -> "\fIFILE.unt\fR \fISLOT\fR".
function arguments(s,    n, parts, i, out) {
    n = split(s, parts, " ")
    out = ""
    for (i = 1; i <= n; i++)
        out = out (i > 1 ? " " : "") "\\fI" esc(parts[i]) "\\fR"
    return out
}
/^@top$/ { mode = "top"; next }
/^@command / {
    k++
    cmd[k] = $2 (NF > 2 ? " " $3 : "")
    mode = "usage"; nopt[k] = 0
    next
}
mode == "top" && /^Usage:/ { topdesc = 1; next }
mode == "top" && topdesc == 1 && /^$/ { next }
mode == "top" && topdesc == 1 { description = $0; topdesc = 2; next }
mode == "top" && /^Run / { runline = $0; next }
mode == "top" && /^Exit codes:/ { mode = "exit"; next }
mode == "exit" && /^  [^ ]/ { sub(/^  /, ""); code = $1; sub(/^[^ ]+ /, ""); nexit++; exitcode[nexit] = code; exittext[nexit] = $0; next }
mode == "exit" && /^    / && nexit > 0 { line = $0; sub(/^ +/, "", line); exittext[nexit] = exittext[nexit] " " line; next }
mode == "exit" && /^[^ ]/ { exitnote = exitnote (exitnote == "" ? "" : " ") $0; next }
mode == "usage" && /^Usage:/ { line = $0; sub(/^.*\[options\] */, "", line); args[k] = line; mode = "summary"; next }
mode == "summary" && /^$/ { mode = "body"; next }
mode == "summary" { summary[k] = summary[k] (summary[k] == "" ? "" : " ") $0; next }
mode == "body" && /^Options:/ { mode = "options"; next }
mode == "options" && /^  -/ {
    line = substr($0, 3)
    form = line; sub(/  .*$/, "", form)
    desc = line; sub(/^[^ ]+( [^ ]+)*  +/, "", desc)
    if (desc == line) desc = ""
    j = ++nopt[k]; oform[k, j] = form; odesc[k, j] = desc
    next
}
mode == "options" && /^     / { line = $0; sub(/^ +/, "", line); j = nopt[k]; odesc[k, j] = odesc[k, j] " " line; next }
mode == "options" { mode = "body"; next }
END {
    for (i = 1; i <= k; i++)
        for (j = 1; j <= nopt[i]; j++)
            users[oform[i, j] SUBSEP odesc[i, j]] = users[oform[i, j] SUBSEP odesc[i, j]] (users[oform[i, j] SUBSEP odesc[i, j]] == "" ? "" : ", ") cmd[i]
    print "[=DESCRIPTION]"
    print esc(description)
    print ".PP"
    print esc(runline)
    print "[OPTIONS]"
    print ".PP"
    print "Options that several commands take (the synopsis of each command lists its own):"
    seen_any = 0
    for (i = 1; i <= k; i++)
        for (j = 1; j <= nopt[i]; j++) {
            key = oform[i, j] SUBSEP odesc[i, j]
            if (index(users[key], ", ") == 0 || (key in printed))
                continue
            printed[key] = 1
            print ".TP"
            print optform(oform[i, j])
            print esc(odesc[i, j])
        }
    print "[COMMANDS]"
    for (i = 1; i <= k; i++) {
        print ".SS \"" esc(cmd[i]) "\""
        line = "\\fBfx4ctl " esc(cmd[i]) "\\fR"
        for (j = 1; j <= nopt[i]; j++)
            line = line " " synopsis(oform[i, j])
        if (args[i] != "")
            line = line " " arguments(args[i])
        print ".ad l"
        print line
        print ".ad"
        print ".PP"
        print esc(summary[i])
        for (j = 1; j <= nopt[i]; j++) {
            key = oform[i, j] SUBSEP odesc[i, j]
            if (index(users[key], ", ") != 0)
                continue
            print ".TP"
            print optform(oform[i, j])
            print esc(odesc[i, j])
        }
    }
    print "[EXIT STATUS]"
    for (i = 1; i <= nexit; i++) {
        print ".TP"
        print ".B " esc(exitcode[i])
        print esc(exittext[i])
    }
    if (exitnote != "") {
        print ".PP"
        print esc(exitnote)
    }
}'
