#!/usr/bin/env bash
# Makes the local stand-in's certificates into a build folder: a test authority with a server
# certificate for 127.0.0.1, and a second, untrusted authority with its own server certificate.
set -euo pipefail
out="$1"
mkdir -p "$out"
cd "$out"

authority() {  # name, common name
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
    -subj "/CN=$2" -keyout "$1-ca.key" -out "$1-ca.pem" 2>/dev/null
}

server() {  # authority name, output name
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -subj "/CN=127.0.0.1" -keyout "$2.key" -out "$2.csr" 2>/dev/null
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:localhost" > "$2.ext"
  openssl x509 -req -in "$2.csr" -CA "$1-ca.pem" -CAkey "$1-ca.key" -CAcreateserial \
    -days 3650 -extfile "$2.ext" -out "$2.pem" 2>/dev/null
  rm -f "$2.csr" "$2.ext"
}

authority test "Kandorell Test Authority"
server test server
authority other "Some Other Authority"
server other other-server
