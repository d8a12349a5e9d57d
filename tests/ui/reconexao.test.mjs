import { MB, grupo } from './lancador.mjs';

const CONSOLO = ' · nada do que já baixou se perde';

grupo('retries', (caso) => {
  async function falhar_e_esperar(lancador, segundos) {
    await lancador.emitir('erro', '');
    await lancador.mostra({ arquivo: `Continuando em ${segundos} s${CONSOLO}` });
    await lancador.avancar(segundos * 1000 - 1);
    await lancador.chamou();
    await lancador.avancar(1);
    await lancador.chamou('baixar');
  }

  caso('a failed check counts down with its reason, cut short, and checks again', async (lancador) => {
    await lancador.responder('novo_exe', null);
    await lancador.rejeitar('verificar', 'x'.repeat(200));
    await lancador.avancar(3000);
    await lancador.mostra({
      selo: 'Reconectando',
      tipo: 'erro',
      titulo: 'A conexão oscilou: o download continua sozinho',
      arquivo: `Continuando em 7 s${CONSOLO} (${'x'.repeat(140)})`,
      botoes: ['Continuar'],
      pulando: false,
    });
    await lancador.chamou('novo_exe', 'verificar');
    await lancador.avancar(7000);
    await lancador.mostra({ selo: 'Conferindo', tipo: null });
    await lancador.chamou('verificar');
  });

  caso('waits grow to a minute, until the download moves again', async (lancador) => {
    await lancador.seguir_plano();
    for (const segundos of [10, 20, 40, 60, 60]) {
      await lancador.progresso(100 * MB, 300 * MB);
      await falhar_e_esperar(lancador, segundos);
    }
    await lancador.progresso(50 * MB, 300 * MB);
    await falhar_e_esperar(lancador, 60);
    await lancador.progresso(51 * MB, 300 * MB);
    await falhar_e_esperar(lancador, 10);
  });

  caso('the button cuts a wait short, but the next one is still longer', async (lancador) => {
    await lancador.seguir_plano();
    await lancador.emitir('erro', 'caiu');
    await lancador.clicar('Continuar');
    await lancador.avancar(15_000);
    await lancador.chamou('baixar');
    await falhar_e_esperar(lancador, 20);
  });

  caso('a new failure replaces the countdown, and a finished run ends it', async (lancador) => {
    await lancador.seguir_plano();
    await lancador.emitir('erro', 'primeira');
    await lancador.emitir('erro', 'segunda');
    await lancador.emitir('pronto');
    await lancador.avancar(30_000);
    await lancador.chamou('jogar');

    await lancador.rejeitar('jogar', 'não abriu');
    await lancador.mostra({ selo: 'Reconectando', arquivo: `Continuando em 10 s${CONSOLO} (não abriu)` });
    await lancador.avancar(10_000);
    await lancador.chamou('baixar');
  });

  caso('nothing is tried while offline, and the return resumes at once', async (lancador) => {
    await lancador.seguir_plano();
    await lancador.rede(false);
    await lancador.emitir('erro', 'caiu');
    await lancador.avancar(30_000);
    await lancador.mostra({
      titulo: 'Sem internet: o download continua quando voltar',
      arquivo: `Esperando a internet${CONSOLO} (caiu)`,
    });
    await lancador.chamou();

    await lancador.rede(true);
    await lancador.avisar_online();
    await lancador.chamou('baixar');

    await lancador.emitir('pausado');
    await lancador.avisar_online();
    await lancador.chamou();
  });
});
