// The journeys from the service to the game page, for either program.
import assert from 'node:assert/strict';

import { clicar, jornada } from './cenario.mjs';

// Bytes keep coming, by which a download notices a pause, but would take a minute to finish it.
const CONTA_GOTAS_BYTES_POR_S = 40_000;

function exigir_retomada(cenario) {
  const faltas = cenario.por_buscar();
  assert.ok(
    faltas.some(([, range]) => range),
    'a partial file is left',
  );
  return faltas;
}

export function jornadas_do_jogo(programa) {
  jornada(programa, 'installs, updates, and plays what it has when the manifest is out of reach', async (cenario) => {
    const abrir_ate_o_jogo = async (vista) => {
      const { processo, pagina } = await cenario.abrir();
      await pagina.mostrou(vista);
      await cenario.conferir_jogo(pagina);
      await processo.matar();
      return cenario.buscados().map(([u]) => u);
    };

    const todos = [...cenario.servico.jogo.arquivos.keys()].sort();
    assert.deepEqual(await abrir_ate_o_jogo(/^Baixando \| Baixando o jogo completo/), todos);

    cenario.servico.publicar(2);
    const mudados = ['evento/eclipse.som', 'grf/mundo.grf', 'versao.txt'];
    assert.deepEqual(await abrir_ate_o_jogo(/^Baixando \| Atualizando o jogo/), mudados);

    cenario.servico.manifesto_fora = true;
    assert.deepEqual(await abrir_ate_o_jogo(/^Sem conexão \| Jogo instalado/), []);
  });

  jornada(
    programa,
    'with no game and no manifest it says why, and goes on when the service is back',
    async (cenario) => {
      cenario.servico.manifesto_fora = true;
      const { pagina } = await cenario.abrir();
      await pagina.mostrou(/^Reconectando.*Não foi possível falar com o servidor.*503/);

      cenario.servico.manifesto_fora = false;
      // Not through `clicar`: by now the page may have tried again on its own.
      await pagina.avaliar(() => document.querySelector('[data-acao="continuar"]:not([hidden])')?.click());
      await cenario.conferir_jogo(pagina);
    },
  );

  jornada(programa, 'a paused download continues where it stopped', async (cenario) => {
    const { servico } = cenario;
    const { pagina } = await cenario.abrir_baixando();
    await clicar(pagina, 'pausar');
    servico.bytes_por_segundo = CONTA_GOTAS_BYTES_POR_S;
    servico.liberar();
    await pagina.mostrou(/^Pausado/);
    const faltas = exigir_retomada(cenario);

    servico.pedidos.length = 0;
    servico.bytes_por_segundo = Infinity;
    await clicar(pagina, 'continuar');
    await cenario.conferir_jogo(pagina);
    assert.deepEqual(cenario.buscados(), faltas);
  });

  jornada(programa, 'killed and started again, it fetches only what was missing', async (cenario) => {
    const { processo } = await cenario.abrir_baixando();
    await processo.matar();
    const faltas = exigir_retomada(cenario);

    cenario.servico.liberar();
    const { pagina } = await cenario.abrir();
    await cenario.conferir_jogo(pagina);
    assert.deepEqual(cenario.buscados(), faltas);
  });

  jornada(programa, 'a setup without a signature is turned down, and the game still opens', async (cenario) => {
    cenario.servico.lancador.versao = '999.0';
    const { pagina } = await cenario.abrir();
    await pagina.mostrou(/^Nova versão \| Nova versão do Lunaveil \(999\.0\).*\(instalador invalido\)/);
    await cenario.conferir_jogo(pagina);
  });
}
