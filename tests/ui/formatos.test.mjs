import { MB, OFERTA, PLANO, grupo } from './lancador.mjs';

grupo('numbers and texts', (caso) => {
  caso('amounts have Brazilian signs and fewer decimals as they grow', async (lancador) => {
    await lancador.seguir_plano();
    for (const [bytes, texto] of [
      [0, '0 MB'],
      [5_505_024, '5,3 MB'],
      [10_443_816, '10 MB'],
      [11_010_048, '11 MB'],
      [1_073_217_536, '1.024 MB'],
      [1_073_741_824, '1 GB'],
      [2_281_701_376, '2,13 GB'],
    ]) {
      await lancador.progresso(bytes, bytes);
      await lancador.mostra({ numeros: `${texto} de ${texto}` });
    }
  });

  caso('the bar rounds and never passes its end', async (lancador) => {
    await lancador.seguir_plano();
    for (const [feito, total, barra] of [
      [0, 0, ['100%', '100']],
      [2, 3, ['66.7%', '67']],
      [5, 4, ['100%', '100']],
      [1, 8, ['12.5%', '13']],
    ]) {
      await lancador.progresso(feito, total);
      await lancador.mostra({ barra });
    }
  });

  caso('the time left is given in minutes and hours', async (lancador) => {
    await lancador.seguir_plano();
    await lancador.progresso(0, MB);
    await lancador.avancar(1000);
    for (const [segundos, total, tempo] of [
      [0, '1 MB', ''],
      [59, '60 MB', 'menos de 1 min'],
      [60, '61 MB', '1 min'],
      [90, '91 MB', '2 min'],
      [3599, '3,52 GB', '60 min'],
      [3600, '3,52 GB', '1 h 0 min'],
      [7170, '7 GB', '1 h 60 min'],
    ]) {
      await lancador.progresso(MB, (1 + segundos) * MB);
      await lancador.mostra({ numeros: `1 MB de ${total} · 1 MB/s · faltam ${tempo}` });
    }
  });

  caso('the speed is that of the last six seconds of this run', async (lancador) => {
    async function medir(passo_ms, megabytes, velocidade) {
      await lancador.avancar(passo_ms);
      await lancador.progresso(megabytes * MB, 100 * MB);
      const ritmo = velocidade ? ` · ${velocidade} MB/s · faltam menos de 1 min` : '';
      await lancador.mostra({ numeros: `${megabytes} MB de 100 MB${ritmo}` });
    }

    await lancador.seguir_plano();
    await medir(0, 0, null);
    await medir(800, 8, null); // too short to tell
    await medir(200, 20, '20');
    await medir(5000, 30, '5'); // the first sample still counts
    await medir(1000, 32, '2'); // the first two no longer do
    await medir(10_000, 72, '4'); // after a silence the last two remain
    await medir(1000, 60, null); // bytes taken back

    await lancador.emitir('pausado');
    await lancador.clicar('Continuar');
    await medir(1000, 90, null);
  });

  // Had it been parsed, the tags would be missing from the element's text.
  caso('no text from outside becomes markup', async (lancador) => {
    const texto = '<i>&lt;<img src=x onerror=alert(1)>';
    await lancador.responder('novo_exe', { ...OFERTA, versao: texto, atual: texto });
    await lancador.avancar(3000);
    await lancador.rejeitar('atualizar_exe', texto);
    await lancador.mostra({
      titulo: `Nova versão do Lunaveil (${texto})`,
      numeros: `Você está na versão ${texto}. Atualizando sozinho em poucos segundos.`,
      arquivo: `Não deu para atualizar agora (${texto}). Seguindo com esta versão.`,
    });

    await lancador.avancar(2500);
    await lancador.responder('verificar', { ...PLANO, versao: texto });
    await lancador.progresso(0, 1, texto);
    await lancador.mostra({ versao: 'Lunaveil 1.1.3 · jogo <i>&lt;<', arquivo: texto });
    await lancador.emitir('erro', texto);
    await lancador.mostra({ arquivo: `Continuando em 10 s · nada do que já baixou se perde (${texto})` });
  });
});
