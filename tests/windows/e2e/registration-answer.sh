#!/usr/bin/env bash
# One exchange of the loopback registration server, run by socat for each connection with
# the connection on its standard input and output:
#   registration-answer.sh <folder> <id>
# Reads one HTTP request, keeps its body as <folder>/request-<n>.body and answers 200 with
# the id as the whole body. The body is written under another name first and then renamed,
# so a file of that name is always the whole body.
set -euo pipefail
folder=$1
id=$2

length=0
read -r request_line || exit 0
while IFS= read -r line; do
    line=${line%$'\r'}
    [[ -z $line ]] && break
    name=${line%%:*}
    if [[ ${name,,} == content-length ]]; then
        length=${line#*:}
        length=${length//[^0-9]/}
    fi
done
body=$(mktemp "$folder/partial-XXXXXX")
head -c "${length:-0}" >"$body"
count=$(find "$folder" -name 'request-*.body' | wc -l)
mv "$body" "$folder/request-$((count + 1)).body"
printf '%s\n' "${request_line%$'\r'}" >>"$folder/request-lines"

printf 'HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' "${#id}" "$id"
