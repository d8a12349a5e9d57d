import { LINHA_VAZIA, MB, OFERTA, PLANO, grupo } from './lancador.mjs';

grupo('from the check to the game', (caso) => {
  caso('a first installation reaches the game without a click', async (lancador) => {
    const conferindo = { selo: 'Conferindo', tipo: null, botoes: [], pulando: true, versao: 'Lunaveil 1.1.3' };
    await lancador.mostra({ ...conferindo, titulo: 'Conferindo atualizações…' });
    await lancador.chamou('novo_exe');

    await lancador.responder('novo_exe', null);
    await lancador.mostra({ ...conferindo, titulo: 'Conferindo o jogo no seu PC…' });
    await lancador.chamou('verificar');

    await lancador.responder('verificar', PLANO);
    await lancador.mostra({
      selo: 'Baixando',
      titulo: 'Baixando o jogo completo (300 MB)',
      barra: ['33.3%', '33'],
      numeros: '1200 arquivo(s) · 300 MB',
      botoes: ['Pausar'],
      pulando: true,
      versao: 'Lunaveil 1.1.3 · jogo 01234567',
    });
    await lancador.chamou('baixar');

    await lancador.emitir('pronto');
    await lancador.mostra({
      selo: 'Pronto',
      tipo: 'ok',
      titulo: 'Jogo completo e atualizado',
      barra: ['100%', '100'],
      numeros: '1,5 GB no seu PC',
      arquivo: 'Abrindo o jogo…',
      botoes: ['Jogar'],
      foco: 'jogar',
      pulando: false,
    });
    await lancador.avancar(1799);
    await lancador.chamou();
    await lancador.avancar(1);
    await lancador.chamou('jogar');
  });

  caso('an update pauses when the run says so, and continues without a new check', async (lancador) => {
    const baixando = { selo: 'Baixando', titulo: 'Atualizando o jogo (300 MB)', botoes: ['Pausar'], pulando: true };
    const linhas = { numeros: '150 MB de 300 MB', arquivo: 'grf/base.grf' };
    await lancador.seguir_plano({ instalado: true });
    await lancador.progresso(120 * MB, 300 * MB, 'grf/base.grf');
    await lancador.progresso(150 * MB, 300 * MB, '');
    await lancador.clicar('Pausar');
    await lancador.mostra({ ...baixando, ...linhas });

    await lancador.emitir('pausado');
    await lancador.avancar(120_000);
    await lancador.mostra({ selo: 'Pausado', titulo: 'Download pausado', botoes: ['Continuar'], pulando: false, ...linhas });
    await lancador.clicar('Pasta do jogo');
    await lancador.chamou('pausar', 'abrir_pasta');

    await lancador.clicar('Continuar');
    await lancador.mostra({ ...baixando, ...linhas });
    await lancador.chamou('baixar');
  });

  caso('an installed game opens though nothing could be checked', async (lancador) => {
    await lancador.rejeitar('novo_exe', 'sem rede');
    await lancador.responder('verificar', { ...PLANO, pronto: true, offline: true });
    await lancador.mostra({ selo: 'Sem conexão', tipo: null, titulo: 'Jogo instalado (não deu para conferir atualizações)' });
    await lancador.avancar(1800);
    await lancador.chamou('novo_exe', 'verificar', 'jogar');
  });

  caso('a click or Enter plays once, and only while the button shows', async (lancador) => {
    const enter = () => lancador.pagina.keyboard.press('Enter');
    await lancador.seguir_plano();
    await enter();
    await lancador.chamou();

    const enter_fora_do_botao = () => lancador.pagina.mouse.click(1, 1).then(enter);
    for (const gesto of [enter, enter_fora_do_botao, () => lancador.clicar('Jogar')]) {
      await lancador.emitir('pronto');
      await gesto();
      await lancador.chamou('jogar');
      await lancador.avancar(5000);
      await lancador.chamou();
    }
  });

  caso(
    'the footer leaves out a launcher version that it was not given',
    async (lancador) => {
      await lancador.mostra({ versao: '' });
      await lancador.seguir_plano();
      await lancador.mostra({ versao: 'jogo 01234567' });
    },
    { configuracao: null },
  );
});

grupo('the offer of a newer launcher', (caso) => {
  const ATUALIZAR = ['atualizar_exe', { url: OFERTA.url, versao: OFERTA.versao }];
  const TEXTOS = {
    selo: 'Nova versão',
    tipo: 'ok',
    titulo: 'Nova versão do Lunaveil (1.2.0)',
    numeros: 'Você está na versão 1.1.3. Atualizando sozinho em poucos segundos.',
  };

  caso('is taken by itself after three seconds', async (lancador) => {
    await lancador.responder('novo_exe', OFERTA);
    await lancador.avancar(2999);
    await lancador.mostra({
      ...TEXTOS,
      arquivo: 'O Lunaveil fecha, instala a versão nova e abre de novo. O jogo já baixado continua no PC.',
      botoes: ['Atualizar agora', 'Agora não'],
      pulando: false,
    });
    await lancador.avancar(1);
    await lancador.responder('atualizar_exe', null);
    await lancador.avancar(60_000);
    await lancador.mostra({ ...TEXTOS, arquivo: 'Baixando a versão nova…', botoes: [], pulando: true });
    await lancador.chamou('novo_exe', ATUALIZAR);
  });

  caso('can be declined', async (lancador) => {
    await lancador.responder('novo_exe', OFERTA);
    await lancador.clicar('Agora não');
    await lancador.avancar(60_000);
    await lancador.mostra({ selo: 'Conferindo', tipo: null, numeros: LINHA_VAZIA, arquivo: LINHA_VAZIA, botoes: [] });
    await lancador.chamou('novo_exe', 'verificar');
  });

  caso('shows its whole failure and goes on to the game', async (lancador) => {
    const falha = 'x'.repeat(200);
    const arquivo = `Não deu para atualizar agora (${falha}). Seguindo com esta versão.`;
    await lancador.responder('novo_exe', OFERTA);
    await lancador.clicar('Atualizar agora');
    await lancador.avancar(5000);
    await lancador.rejeitar('atualizar_exe', falha);
    await lancador.avancar(2499);
    await lancador.mostra({ ...TEXTOS, arquivo, botoes: [], pulando: false });
    await lancador.chamou('novo_exe', ATUALIZAR);

    await lancador.avancar(1);
    await lancador.mostra({ selo: 'Conferindo', numeros: TEXTOS.numeros, arquivo });
    await lancador.chamou('verificar');
  });
});
