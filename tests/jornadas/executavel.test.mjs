// What the file Lunaveil.exe says of itself.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';

import { LANCADOR } from './windows/programa.mjs';

const DO_SISTEMA =
  'advapi32 bcrypt crypt32 gdi32 kernel32 msvcrt mswsock normaliz ole32 shell32 shlwapi user32 wintrust ws2_32';
const [ICONE, GRUPO_DE_ICONES, VERSAO, MANIFESTO] = [3, 14, 16, 24];

const recurso = (tipo, nome) =>
  execFileSync('wrestool', ['--extract', '--raw', `--type=${tipo}`, `--name=${nome}`, LANCADOR]);

function descrever_png(png) {
  return {
    formato: png.toString('latin1', 1, 4),
    lados: [png.readUInt32BE(16), png.readUInt32BE(20)],
    bits: png[24],
    rgba: png[25] === 6,
  };
}

describe('Lunaveil.exe', () => {
  it('is a 64-bit GUI program with ASLR and DEP that needs only the system', () => {
    const cabecalhos = execFileSync('x86_64-w64-mingw32-objdump', ['-p', LANCADOR], {
      encoding: 'utf8',
      maxBuffer: Infinity,
    });
    for (const fato of [
      'pei-x86-64',
      '(Windows GUI)',
      'DYNAMIC_BASE',
      'HIGH_ENTROPY_VA',
      'NX_COMPAT',
      'Base Relocations',
    ]) {
      assert.ok(cabecalhos.includes(fato), fato);
    }
    const importadas = [...cabecalhos.matchAll(/DLL Name: (.*)\.dll/gi)].map(([, nome]) => nome.toLowerCase());
    assert.ok(importadas.includes('kernel32'));
    assert.deepEqual(
      importadas.filter((nome) => !DO_SISTEMA.split(' ').includes(nome)),
      [],
    );
  });

  it('carries its icon as six PNG images', () => {
    const grupo = recurso(GRUPO_DE_ICONES, 32512);
    // A head of 6 bytes that ends with the count, then entries of 14 that end with an image's number.
    const numeros = Array.from({ length: grupo.readUInt16LE(4) }, (_, i) => grupo.readUInt16LE(4 + 14 * (i + 1)));
    const imagens = numeros.map((numero) => descrever_png(recurso(ICONE, numero)));
    assert.deepEqual(
      imagens.sort((a, b) => a.lados[0] - b.lados[0]),
      [16, 24, 32, 48, 64, 256].map((lado) => ({ formato: 'PNG', lados: [lado, lado], bits: 8, rgba: true })),
    );
  });

  it('carries its version and its manifest', () => {
    const textos = recurso(VERSAO, 1).toString('utf16le');
    for (const nome of ['ProductName', 'CompanyName', 'FileDescription'])
      assert.match(textos, RegExp(`${nome}\0+Lunaveil\0`));
    const projeto = readFileSync(new URL('../../CMakeLists.txt', import.meta.url), 'utf8');
    const [, versao] = /project\(Lunaveil VERSION (\S+)/.exec(projeto);
    for (const nome of ['FileVersion', 'ProductVersion'])
      assert.equal(RegExp(`${nome}\0+([^\0]+)`).exec(textos)?.[1], versao, nome);
    const manifesto = recurso(MANIFESTO, 1).toString();
    assert.match(manifesto, /name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"/);
    assert.match(manifesto, /<dpiAwareness[^>]*>PerMonitorV2/);
  });
});
