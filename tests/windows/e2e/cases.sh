# The cases of the end-to-end driver (korvel-e2e), one function each.

# What Windows itself ships: the only DLLs the zip's programs may import.
readonly system_dlls=' kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll
    ole32.dll oleaut32.dll advapi32.dll uxtheme.dll msvcrt.dll winhttp.dll ws2_32.dll '

# The zip holds the program, the encoder and the instructions, nothing else; the program
# is a GUI program; neither needs a DLL that Windows does not ship; the instructions read
# on any Windows.
case_package() {
    unpack
    local names
    names=$(cd "$app" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
    [[ $names == $'QRCodeWin32.dll\nkorvel-qr.exe\n使用说明.txt' ]] || fail "the zip holds: $names"

    local file headers dll
    for file in korvel-qr.exe QRCodeWin32.dll; do
        headers=$("$KORVEL_OBJDUMP" -p "$app/$file") || fail "objdump cannot read $file"
        if [[ $file == korvel-qr.exe ]]; then
            grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "korvel-qr.exe is not a GUI program"
        fi
        while read -r dll; do
            [[ $system_dlls == *" ${dll,,} "* ]] || fail "$file needs $dll, which Windows does not ship"
        done < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
    done

    local text=$app/使用说明.txt
    [[ $(head -c 3 "$text" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "使用说明.txt has no UTF-8 byte order mark"
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null || fail "使用说明.txt is not UTF-8"
    local line_ends crlf_ends
    line_ends=$(tr -cd '\n' <"$text" | wc -c)
    crlf_ends=$(grep -c $'\r$' "$text")
    ((line_ends > 0 && line_ends == crlf_ends)) || fail "使用说明.txt has line ends without CR"
}

# At start the picture folder a killed program left goes. 按钮2 into a folder typed into the
# picker: one file per row of the initial roster, named after the row, each the code of "djxh" + ID as both decoders read it, and the same bytes
# as the Linux program writes.
case_export() {
    unpack
    # A killed program's picture folder beside the program (process ids are multiples of
    # four: none has this one) goes when the next program starts.
    local left="$app/korvel-qr-4294967293-0123456789abcdef"
    mkdir "$left"
    echo BM >"$left/二维码图片.bmp"
    start_program
    [[ ! -e $left ]] || fail "the folder a killed program left is still there"
    keep_screenshot screenshot-windows.png
    local folder=$work/export
    mkdir "$folder"
    export_into "$folder"
    answer_box "$message_title" 60

    local rows
    mapfile -t rows < <(roster_rows)
    ((${#rows[@]} == 10)) || fail "the reference holds ${#rows[@]} rows"
    local written expected
    written=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | sort)
    expected=$(printf '%s.jpg\n' "${rows[@]}" | sort)
    [[ $written == "$expected" ]] || fail "the folder holds: $written"
    local row file content picture=$work/code.png
    for row in "${rows[@]}"; do
        file=$folder/$row.jpg
        cmp -s "$file" "$KORVEL_EXPORT_REFERENCE/$row.jpg" || fail "$row.jpg differs from the Linux program's"
        content=djxh${row##*-}
        # The picture is the symbol's square alone; the decoders want a quiet zone.
        convert "bmp:$file" -bordercolor white -border 40 "$picture"
        [[ $(decode_zxing "$picture") == "$content" ]] || fail "ZXingReader does not read $content in $row.jpg"
        [[ $(decode_zbar "$picture") == "$content" ]] || fail "zbarimg does not read $content in $row.jpg"
    done
    close_window
}

# Starts the loopback registration server on port 81, answering every registration with
# the id; server_dir receives what arrives.
start_registration_server() {
    local id=$1
    server_dir=$work/server
    mkdir -p "$server_dir"
    local answer="EXEC:$here/registration-answer.sh $server_dir $id"
    socat TCP4-LISTEN:81,bind=127.0.0.1,reuseaddr,fork "$answer" 2>"$work/server.err" &
    server_pids+=($!)
    # "localhost" may resolve to the IPv6 loopback first; where there is one, listen there too.
    if [[ $KORVEL_REGISTRATION_HOST == localhost ]]; then
        socat TCP6-LISTEN:81,bind=[::1],ipv6only=1,reuseaddr,fork "$answer" 2>/dev/null &
        server_pids+=($!)
    fi
    if ! wait_until 10 bash -c ': </dev/tcp/127.0.0.1/81' 2>/dev/null; then
        if grep -q 'Permission denied' "$work/server.err"; then
            echo "skipped: listening on port 81 needs root or CAP_NET_BIND_SERVICE" >&2
            exit 77
        fi
        fail "the registration server did not start: $(cat "$work/server.err")"
    fi
}

import_code_reads() {
    screenshot "$main_window" "$work/preview.png" "400x400+$picture_box_x+$((picture_box_y + menu_bar))"
    [[ $(decode_zxing "$work/preview.png") == "$1" ]]
}

# 按钮1 against a registration server on loopback: the roster arrives as one form field in
# code page 936, and the preview shows the code of the view address with the server's id,
# read back from the screen.
case_registration() {
    local host=$KORVEL_REGISTRATION_HOST
    if [[ $host != localhost && $host != 127.* ]]; then
        echo "skipped: the program is built for the registration server $host; the test sends rosters to loopback only" >&2
        exit 77
    fi
    # One run at a time on this machine holds the port.
    exec 8>"${TMPDIR:-/tmp}/korvel-registration-port-81.lock"
    flock -w 120 8 || fail "another run kept port 81"
    local id=$((100000 + RANDOM))$$
    start_registration_server "$id"
    unpack
    start_program
    click "$main_window" "$register_x" $((register_y + menu_bar))
    wait_until 30 test -e "$server_dir/request-1.body" || fail "no registration arrived"

    local rows payload
    mapfile -t rows < <(roster_rows)
    payload=$(IFS='|'; printf 'nr=bjdl%s' "${rows[*]}")
    printf '%s' "$payload" | iconv -f UTF-8 -t GBK >"$work/expected.body"
    cmp -s "$server_dir/request-1.body" "$work/expected.body" ||
        fail "the registration sent: $(iconv -f GBK -t UTF-8 "$server_dir/request-1.body")"
    [[ $(cat "$server_dir/request-lines") == 'POST /kv/dj.asp HTTP/1.1' ]] ||
        fail "the registration went to: $(cat "$server_dir/request-lines")"

    local url="http://$host:81/kv/ck.asp?id=$id"
    wait_until 30 import_code_reads "$url" ||
        fail "the preview shows no code of $url; ZXingReader read: $(decode_zxing "$work/preview.png")"
    keep_screenshot import-preview-windows.png
    close_window
}

# Without the encoder beside it the program starts all the same; the first code ends it
# with the "错误" box, and when that is answered the program ends with exit status 255.
case_without_encoder() {
    unpack
    rm "$app/QRCodeWin32.dll"
    start_program
    local folder=$work/export
    mkdir "$folder"
    export_into "$folder"
    local box
    box=$(wait_for_window "$error_title" 60) || fail "no box titled $error_title"
    screenshot "$box" "$work/error-box.png"
    if [[ -n ${KORVEL_SCREENSHOTS:-} ]]; then cp "$work/error-box.png" "$KORVEL_SCREENSHOTS/error-box-windows.png"; fi
    # A box with its text drawn is not of one colour.
    [[ $(convert "$work/error-box.png" -format '%[fx:standard_deviation > 0]' info:) == 1 ]] || fail "the box is blank"
    program_running || fail "the program ended before the box was answered"
    answer_box "$error_title" 5
    wait_for_program_end
    [[ $exit_status == 255 ]] || fail "the program ended with exit status $exit_status"
    [[ -z $(ls -A "$folder") ]] || fail "files were written: $(ls "$folder")"
}
