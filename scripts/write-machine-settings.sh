#!/usr/bin/env bash
# Writes the machine settings of an installation: the value "Dir" under "Software\Thoughtweaver" that
# tells the program which folder it was installed in.
#   write-machine-settings.sh <machine settings folder> <installation folder>
set -euo pipefail
folder="$1"
install_dir="$2"
case "$install_dir" in */) ;; *) install_dir="$install_dir/" ;; esac
mkdir -p "$folder"
# The value is the folder's bytes with a terminating zero, as a string value (type 1).
data="$( { printf '%s' "$install_dir"; printf '\0'; } | base64 -w0)"
tmp="$(mktemp "$folder/.machine.reg.json.XXXXXX")"
cat > "$tmp" <<JSON
{
    "keys": [
        {
            "name": "Software",
            "keys": [
                {
                    "name": "Thoughtweaver",
                    "values": [
                        { "name": "Dir", "type": 1, "data": "$data" }
                    ]
                }
            ]
        }
    ]
}
JSON
chmod 0644 "$tmp"
mv -f "$tmp" "$folder/machine.reg.json"
