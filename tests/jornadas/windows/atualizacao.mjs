// The launcher's own update.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { com_prazo } from '../../../tools/condutor/esperar.mjs';
import { erro_de, jornada } from '../cenario.mjs';
import { executar } from '../janela.mjs';
import { certificar, criar_raiz_confiavel } from './certificados.mjs';
import { TESTEMUNHA, WINDOWS, testemunhos } from './programa.mjs';
import { PASTA_TEMPORARIA } from './registro.mjs';

const EDITOR = 'Lunaveil';
// Inside the program's code, which a signature covers.
const POSICAO_ALTERADA = 0x1000;
const PARA_ASSINAR = ['-addext', 'basicConstraints=CA:FALSE', '-addext', 'extendedKeyUsage=codeSigning'];

// Gives the bytes of the stand-in setup, signed under that name.
async function assinar(pasta, nome, emissor) {
  const { certificado, chave } = await certificar(pasta, nome, { emissor, extensoes: PARA_ASSINAR });
  const assinado = `${certificado}.exe`;
  await executar(
    'osslsigncode',
    'sign',
    '-h',
    'sha256',
    '-certs',
    certificado,
    '-key',
    chave,
    '-in',
    TESTEMUNHA,
    '-out',
    assinado,
  );
  return readFileSync(assinado);
}

export function jornadas_da_atualizacao() {
  jornada(
    WINDOWS,
    'a well-signed setup runs once the launcher has gone, and the launcher comes back',
    async (cenario) => {
      const { casa, servico } = cenario;
      servico.lancador = { versao: '999.0', instalador: await assinar(casa, EDITOR, await criar_raiz_confiavel(casa)) };
      const { processo } = await cenario.abrir();
      assert.equal(await com_prazo('the end of the launcher', processo.fim), 0, processo.relato);
      // Or the launcher that comes back would update itself again.
      servico.lancador.versao = '0';

      await cenario.conferir_instalacao();
      assert.equal(cenario.motor.vistas.length, 2);
      const linhas = testemunhos(cenario).map((linha) => linha.replace(/ +/g, ' ').trim());
      assert.deepEqual(linhas, [`livre "${PASTA_TEMPORARIA}\\Lunaveil-Setup-999.0.exe" /S`]);
    },
  );

  jornada(WINDOWS, "a setup that is not the publisher's own starts nothing", async (cenario) => {
    const { casa, servico, portaria } = cenario;
    const raiz = await criar_raiz_confiavel(casa);
    const alterado = await assinar(casa, EDITOR, raiz);
    alterado[POSICAO_ALTERADA] ^= 1;
    const instaladores = {
      unsigned: readFileSync(TESTEMUNHA),
      'altered after signing': alterado,
      'of another publisher': await assinar(casa, `${EDITOR} Falso`, raiz),
      'self-signed': await assinar(casa, EDITOR),
    };

    const { processo, pagina } = await cenario.abrir_baixando();
    const oferta = { url: `${portaria.base}assets/Lunaveil-Setup.exe`, versao: '3.0' };
    for (const [caso, instalador] of Object.entries(instaladores)) {
      servico.lancador.instalador = instalador;
      assert.equal(await erro_de(pagina, 'atualizar_exe', oferta).catch(String), 'instalador invalido', caso);
    }
    // The way to the game page takes about as long as a chain's pause.
    servico.liberar();
    await cenario.conferir_jogo(pagina);
    processo.exigir_vivo();
    assert.deepEqual(testemunhos(cenario), []);
  });
}
